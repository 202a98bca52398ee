#pragma once

// Windows-1251 text at the byte boundary: every text read from or written to a file
// passes through these two functions; inside the program texts are QString.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace dravik {

// Every byte gives one character; 0x98, which has none in the code page, gives U+0098 so
// that any bytes survive a decode and an encode unchanged.
QString decode1251(QByteArrayView bytes);
// Characters that Windows-1251 cannot hold become '?'. The characters U+DC80 to U+DCFF
// stand for the bytes 0x80 to 0xFF of a file name that were not UTF-8 (pathFromNative):
// each becomes its byte again, so a Windows-1251 name read from the system is written
// as the very bytes it had.
QByteArray encode1251(QStringView text);

// The text of a fixed slot: its bytes up to (not including) the first zero byte, or the
// whole slot when it holds none, decoded from Windows-1251.
QString slotText(QByteArrayView slot);

}  // namespace dravik
