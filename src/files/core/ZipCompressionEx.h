#pragma once

#include <optional>

// Compression level of the entries written. Every backup uses DefaultCompression.
enum class ZipCompressionEx {
    NoCompression = 0,
    BestSpeed = 1,
    DefaultCompression = 2,
    BestCompression = 3,
};

// The case of a raw value; none above 3 (or below 0).
inline std::optional<ZipCompressionEx> zipCompressionFromRawValue(int raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return ZipCompressionEx(raw);
}

// The level handed to zlib; -1 is zlib's own default.
inline int zipCompressionLevel(ZipCompressionEx compression)
{
    switch (compression) {
    case ZipCompressionEx::NoCompression:
        return 0;
    case ZipCompressionEx::BestSpeed:
        return 1;
    case ZipCompressionEx::DefaultCompression:
        return -1;
    case ZipCompressionEx::BestCompression:
        return 9;
    }
    return -1;
}
