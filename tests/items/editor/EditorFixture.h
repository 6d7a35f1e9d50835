#pragma once

#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "items/editor/EditAssetCategoryViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/RecordMetaTypes.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <memory>

// An open inventory in a temporary home, popovers without fades.
struct EditorInventory {
    TempInventory home;
    StoreFixture store;

    EditorInventory() { Popover::setAnimationDuration(0); }

    std::shared_ptr<QNP_Tags> tag(const QString& id, const QString& name,
                                  const QString& colour = QStringLiteral("RED"))
    {
        auto record = store.add(&QNP_Model::tags, id, name);
        record->hexColorString = colour;
        return record;
    }
    QList<std::shared_ptr<SB_InventoryItem>> items() const { return *store.model().assetscat; }
    QStringList tagNames() const
    {
        QStringList names;
        for (const auto& tag : *store.model().tags)
            names.append(tag->name.value_or(QString()));
        return names;
    }
};

// The locale of one test; the default comes back at the end.
struct LocaleScope {
    QLocale previous;
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous); }
};

// The save notifications, in order, each with the ID of the item it carries.
struct SaveNotifications : QObject {
    QStringList heard;

    SaveNotifications()
    {
        for (const QString name :
             {NotificationNames::NewInventoryRecordSave, NotificationNames::dataReFetched,
              NotificationNames::AssetCategorySave})
            NotificationCenter::defaultCenter()->observe(
                name, this, [this](const NotificationCenter::Notification& n) {
                    auto item = n.object.value<std::shared_ptr<SB_InventoryItem>>();
                    heard.append(item ? n.name + " " + item->ID.value_or(QString()) : n.name);
                });
    }
};

// An editor filled for the item, or for a new one, as an opener leaves it before showing.
struct FilledEditor : EditAssetCategoryViewController {
    explicit FilledEditor(std::shared_ptr<SB_InventoryItem> item = nullptr)
    {
        setAssetRecord(std::move(item));
        setValues();
    }
};

template <class T> T* control(const QWidget& editor, const char* name)
{
    return editor.findChild<T*>(QLatin1String(name));
}

inline QLineEdit* field(const QWidget& editor, const char* name)
{
    return control<QLineEdit>(editor, name);
}

inline QComboBox* popUp(const QWidget& editor, const char* name)
{
    return control<QComboBox>(editor, name);
}

inline QStringList entries(const QComboBox* combo)
{
    QStringList titles;
    for (int index = 0; index < combo->count(); ++index)
        titles.append(combo->itemText(index));
    return titles;
}

// Chooses an entry as the user does, so that the pop-up's handler runs.
inline void choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Saves and waits until the HUD is gone again.
inline void save(EditAssetCategoryViewController& editor)
{
    editor.saveButtonClick();
    QTRY_VERIFY(!editor.findChild<ProgressHud*>());
}

// The editor in a popover over a window, as the screens open it.
struct EditorPopover {
    QWidget window;
    Popover* popover = new Popover(&window);
    EditAssetCategoryViewController* editor = new EditAssetCategoryViewController;

    explicit EditorPopover(std::shared_ptr<SB_InventoryItem> item = nullptr)
    {
        window.resize(800, 700);
        window.show();
        popover->setContentWidget(editor);
        popover->setDefaultProperties_ItemEdit();
        QObject::connect(popover, &Popover::popoverWillShow, editor,
                         [this] { editor->setValues(); });
        editor->setAssetRecord(std::move(item));
        popover->showRelativeTo({}, &window, Qt::BottomEdge);
    }
};
