#pragma once

// The program's own file for a set of logger graphs (.dvk): for each graph the logger
// file's name, header and descriptor, its channel and every point of its full data, so
// the set reopens without the logger files. Little-endian 32-bit integers and 64-bit
// reals, Windows-1251 names (a name read from the system whose bytes were not UTF-8 goes
// in as those very bytes):
//   magic 14121988, graph count G, then G records of
//   name length L, L name bytes, 56 header bytes, descriptor (103 bytes for type 5,
//   78 for type 6, 95 for every other type), channel, point count N, N x (time, value).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "data/GraphRegistry.h"

namespace dravik {

inline constexpr qint32 archiveMagic = 14121988;
inline constexpr int archivePointSize = 16;
// The descriptor a record holds for a logger type.
constexpr int archiveDescriptorSize(int loggerType) {
    return loggerType == 5 ? descriptor5Size : loggerType == 6 ? descriptor6Size : descriptor47Size;
}

// Whether `bytes` begin with the archive's magic number.
bool isGraphArchive(QByteArrayView bytes);

// The bytes of the archive of `graphs`, all of them in registry order, hidden ones too.
// Radio graphs have no place in it: the caller refuses them first.
QByteArray graphArchiveBytes(const GraphRegistry &graphs);

struct ArchiveLoad {
    enum class Outcome {
        Loaded,        // every record read (duplicates skipped)
        LimitReached,  // the registry reached 16 graphs; the records after it stay unread
        WrongMagic,    // not an archive: nothing was read
        Damaged,       // a record that cannot be: the graphs read so far stay for the caller
    };
    Outcome outcome = Outcome::Loaded;
    bool duplicatesFound = false;  // graphs already in the registry were skipped
    int added = 0;
};

// Appends the graphs of an archive to the registry. A graph with the same file name
// (sameFileName) and channel as one in the registry at that moment is skipped. A record whose
// counts or lengths are negative or run past the end of the bytes, or whose channel is not 1 or 2,
// makes the archive damaged; the reader never reads past the end.
ArchiveLoad readGraphArchive(QByteArrayView bytes, GraphRegistry &graphs);

}  // namespace dravik
