/*
 * Accepts text up to and including the limit; longer text is Invalid, never Intermediate.
 */
#include "TxtLimitFormatter.h"

TxtLimitFormatter::TxtLimitFormatter(QObject* parent) : QValidator(parent) {}

QValidator::State TxtLimitFormatter::validate(QString& input, int&) const
{
    return input.size() <= m_maxLength ? Acceptable : Invalid;
}
