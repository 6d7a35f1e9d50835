#pragma once

#include <QByteArrayView>
#include <QtAlgorithms>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Finds marks in bytes sixteen at a time: the lines of a text file and their parts are short,
// and a call to a library search costs more than such a text.
class ByteSearch {
public:
    // The index of the first of the marks from a position on, the size when there is none.
    template <char... Marks> static qsizetype indexOfAny(QByteArrayView bytes, qsizetype from)
    {
        const char* data = bytes.data();
        qsizetype i = from;
#ifdef __SSE2__
        for (; i + 16 <= bytes.size(); i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            __m128i hits = _mm_setzero_si128();
            ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Marks)))), ...);
            if (const int mask = _mm_movemask_epi8(hits))
                return i + qCountTrailingZeroBits(uint(mask));
        }
#endif
        for (; i < bytes.size(); ++i)
            if (((data[i] == Marks) || ...))
                return i;
        return bytes.size();
    }
};
