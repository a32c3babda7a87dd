#pragma once
// The table pages of the control-code document for outside controllers: the 9-byte packet,
// the data bytes of each command and the communication parameters, drawn as pictures of the
// given size. Page 10 has Chinese or English headings; pages 1 to 9 are the same in both
// editions.

#include <QImage>

#include <string>
#include <vector>

namespace qx::art {

QImage paintProtocolPage(int page, bool chinese, int width, int height);

// Every text the page draws (title, cells and notes), UTF-8.
std::vector<std::string> protocolPageTexts(int page, bool chinese);

} // namespace qx::art
