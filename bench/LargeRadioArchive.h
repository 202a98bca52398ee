#pragma once

// A 16-channel radio receiver archive of many measurement lines on disk, as the
// benchmarks of the import and of the viewer's first picture read it. Written in pieces,
// so that making it costs little memory; its readings take every shape (negative, whole,
// a few decimals, a marker).

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "support/RadioArchiveBuilder.h"

namespace dravik::bench {

constexpr int channels = 16;
// How many measurement lines the archive has; a benchmark may change it before making it.
inline int lineCount = 1'000'000;

// The archive on disk, written in pieces so that making it costs little memory.
struct Archive {
    Archive() {
        path = dir.filePath(QStringLiteral("arhiv.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        QStringList symbols;
        for (int c = 0; c < channels; ++c)
            symbols << QString(QChar(u'A' + c));
        dravik::test::RadioArchiveBuilder header;
        header.block(dravik::test::radioChannels(symbols));
        file.write(header.bytes());
        QByteArray piece;
        char text[32];
        for (int i = 0; i < lineCount; ++i) {
            const int second = i % 86400;
            piece += QByteArray::number(second / 3600) + ':';
            std::snprintf(text, sizeof text, "%02d:%02d", second / 60 % 60, second % 60);
            piece += text;
            for (int c = 0; c < channels; ++c) {
                // Readings of every shape: negative, whole, a few decimals, a marker.
                const int value = (i * 7 + c * 131) % 20000 - 4000;
                if (value % 997 == 0) {
                    piece += " NoCon";
                    continue;
                }
                std::snprintf(text, sizeof text, " %d,%d", value / 10, std::abs(value % 10));
                piece += text;
            }
            piece += "\r\n";
            if (piece.size() > (1 << 20)) {
                file.write(piece);
                piece.clear();
            }
        }
        file.write(piece);
        size = file.size();
    }
    QTemporaryDir dir;
    QString path;
    qint64 size = 0;
};

}  // namespace dravik::bench
