#pragma once
// Whether the preset name dialog is up for the user. Needs the program's
// preset windows (qx_app).

#include "app/presets/FStoreName.h"

#include <QWidget>

namespace qx::test {

// The name dialog shown over its list and given the user's keys. (The
// offscreen platform does not stack windows: where the two overlap it may
// name the list as the top-most one.)
inline bool nameDialogUp()
{
    return fmStoreName->Visible() && fmStoreName->Widget()->isActiveWindow();
}

} // namespace qx::test
