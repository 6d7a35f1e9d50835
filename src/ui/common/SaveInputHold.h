#pragma once

#include <QObject>

// While a save reads the records on its worker (QNData::recordsHeld()), the input meant for any
// window of the application is swallowed, as a HUD swallows that of the widget it covers, so
// that nothing changes the records before the save has them. The windows go on painting. One
// for the application, installed by the first save under a HUD or by the shell at start.
class SaveInputHold : public QObject {
    Q_OBJECT

public:
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
