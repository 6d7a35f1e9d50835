#pragma once

#include <QSize>
#include <QString>

class QToolButton;

// A borderless image button of the chart screens in its normal, rollover and pressed images.
QToolButton* chartImageButton(const QString& name, const QString& normal, const QString& rollover,
                              const QString& pressed, const QString& toolTip, const QSize& size);
