#pragma once

#include <QValidator>

// Limits what a field takes to maxLength UTF-16 units (256 unless set). An edit that would
// pass the limit is refused whole: the typed character that would pass it, or a paste in
// full; nothing is cut to fit.
class TxtLimitFormatter : public QValidator {
    Q_OBJECT

public:
    explicit TxtLimitFormatter(QObject* parent = nullptr);

    qint32 maxLength() const { return m_maxLength; }
    void setMaxLength(qint32 maxLength) { m_maxLength = maxLength; }

    State validate(QString& input, int& position) const override;

private:
    qint32 m_maxLength = 256;
};
