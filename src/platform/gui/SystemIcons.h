#pragma once
// The desktop's file and folder icons at the system's small and large icon sizes, for
// markup that names a system icon by number, by a file or folder, or by a file name.

#include "platform/gui/canvas/Bitmap.h"

#include <string>

namespace qx {

enum class SystemIconSize
{
    Small,
    Large
};

/// The width and height in pixels of the system's small or large icons.
int SystemIconExtent(SystemIconSize size);

/// The icon on a transparent bitmap of the icon size. source is a number (3 a folder, 4 an
/// open folder, 8 a hard disk, 11 an optical drive, 15 the computer, any other a file), a
/// file or folder that exists (its own icon), or any other file name (the icon of the file
/// type its name suggests). From the desktop's icon theme, else the style's own icons.
TBitmap SystemIcon(const std::string& source, SystemIconSize size);

} // namespace qx
