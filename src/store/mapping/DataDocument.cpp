#include "DataDocument.h"

#include <cstring>

#include <simdjson.h>

static_assert(DataDocument::Padding >= qsizetype(simdjson::SIMDJSON_PADDING));

namespace {

// Below the Qt reader's limit, so that it alone decides on deeper documents.
constexpr size_t kMaxDepth = 512;

// Whether a number of the tape is a decimal that came out as zero.
bool holdsDecimalZero(const simdjson::dom::document& document)
{
    const uint64_t* tape = document.tape.get();
    const size_t end = size_t(tape[0] & simdjson::internal::JSON_VALUE_MASK);
    for (size_t at = 1; at < end;) {
        switch (char(tape[at] >> 56)) {
        case 'd': {
            double d;
            std::memcpy(&d, &tape[at + 1], sizeof d);
            if (d == 0)
                return true;
            at += 2;
            break;
        }
        case 'l':
        case 'u':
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
        !parsed->root.is_object() || holdsDecimalZero(parsed->parser.doc))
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
