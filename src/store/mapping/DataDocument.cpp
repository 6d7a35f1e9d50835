#include "DataDocument.h"

#include <cstring>

#include <simdjson.h>

static_assert(DataDocument::Padding >= qsizetype(simdjson::SIMDJSON_PADDING));

namespace {

// Below the Qt reader's limit, so that it alone decides on deeper documents.
constexpr size_t kMaxDepth = 512;

// Whether a number's digits before its exponent are all zero, so that it is zero whatever the
// exponent says.
bool zeroDigitsOnly(const char* number)
{
    for (const char* c = number + (*number == '-');; ++c) {
        if (*c >= '1' && *c <= '9')
            return false;
        if (*c != '0' && *c != '.')
            return true;
    }
}

// Whether a decimal of the tape came out as zero from digits that are not all zero: an underflow
// such as 1e-400, which the Qt reader refuses. A zero written as one (0.0, -0e5) is none. The
// numbers' texts are found through the structural indexes, which hold the start of every value
// in the tape's order; they are walked only as far as a zero on the tape asks.
bool holdsUnderflow(const simdjson::dom::parser& parser, const char* text)
{
    const uint64_t* tape = parser.doc.tape.get();
    const uint32_t* structural = parser.implementation->structural_indexes.get();
    const uint32_t* const structuralEnd = structural + parser.implementation->n_structural_indexes;
    const auto startsNumber = [&](const uint32_t* at) {
        const char c = text[*at];
        return c == '-' || (c >= '0' && c <= '9');
    };
    size_t numbersOnTape = 0;
    size_t numbersPassed = 0;
    const size_t end = size_t(tape[0] & simdjson::internal::JSON_VALUE_MASK);
    for (size_t at = 1; at < end;) {
        switch (char(tape[at] >> 56)) {
        case 'd': {
            ++numbersOnTape;
            double d;
            std::memcpy(&d, &tape[at + 1], sizeof d);
            if (d == 0) {
                for (; numbersPassed < numbersOnTape && structural < structuralEnd; ++structural)
                    numbersPassed += startsNumber(structural);
                // Indexes that ran out leave the document to the Qt reader.
                if (numbersPassed < numbersOnTape || !zeroDigitsOnly(text + structural[-1]))
                    return true;
            }
            at += 2;
            break;
        }
        case 'l':
        case 'u':
            ++numbersOnTape;
            at += 2;
            break;
        default:
            ++at;
        }
    }
    return false;
}

} // namespace

struct DataDocument::Parsed {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    RecurringValues values;
};

DataDocument::DataDocument() = default;
DataDocument::~DataDocument() = default;

bool DataDocument::parse(const QByteArray& bytes)
{
    auto parsed = std::make_unique<Parsed>();
    if (parsed->parser.allocate(size_t(bytes.size()), kMaxDepth) != simdjson::SUCCESS)
        return false;
    const bool padded = bytes.capacity() - bytes.size() >= Padding;
    if (parsed->parser.parse(bytes.constData(), size_t(bytes.size()), !padded).get(parsed->root) !=
            simdjson::SUCCESS ||
        !parsed->root.is_object() || holdsUnderflow(parsed->parser, bytes.constData()))
        return false;
    m_parsed = std::move(parsed);
    return true;
}

DataValue DataDocument::root() const
{
    const simdjson::dom::document& document = m_parsed->parser.doc;
    return DataValue(document.tape.get(), reinterpret_cast<const char*>(document.string_buf.get()),
                     &m_parsed->values, 1);
}
