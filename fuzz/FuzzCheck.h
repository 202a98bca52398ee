#pragma once

// What the fuzz targets share: a broken invariant prints what broke and aborts, which
// libFuzzer records as a finding together with the input that caused it.

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dravik::fuzz {

[[noreturn]] inline void invariantBroken(const char *condition, const char *file, int line,
                                         const std::string &detail) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    if (!detail.empty())
        std::fprintf(stderr, "  %s\n", detail.c_str());
    std::fflush(stderr);
    std::abort();
}

// Bit-for-bit equality of doubles: tells -0 from 0 and compares NaNs by their bits.
inline bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A double with every digit it needs to be read back, for messages.
inline std::string exact(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

inline std::string quoted(const QString &text) {
    return '"' + text.toStdString() + '"';
}

}  // namespace dravik::fuzz

// FUZZ_CHECK(condition) or FUZZ_CHECK(condition, detail): `detail` is a std::string
// built only when the condition fails.
#define FUZZ_CHECK(condition, ...)                                          \
    do {                                                                    \
        if (!(condition))                                                   \
            ::dravik::fuzz::invariantBroken(#condition, __FILE__, __LINE__, \
                                            ::std::string(__VA_ARGS__));    \
    } while (false)
