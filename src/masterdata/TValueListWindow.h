#pragma once
// The list window of a one-column list (colours, units, fault types): no usage
// guard on delete, the list on DM.AQRTemp6.
#include "TListWindow.h"
#include "ValueListStore.h"

class TValueListWindow : public TListWindow {
    Q_OBJECT
protected:
    TValueListWindow(QWidget* parent, ValueListStore::Kind kind) : TListWindow(parent), kind_(kind) {}
    void DeleteRecord(const QString& key) override { ValueListStore::remove(kind_, key); }
    ValueListStore::Kind kind_;
};
