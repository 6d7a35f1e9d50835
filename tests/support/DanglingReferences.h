#pragma once

#include <QStringList>

class QNP_Model;

// Every reference of the inventory's records that finds no record, each as
// "<list> <record ID>.<field> -> <missing ID>"; empty when every ID a record names is there.
// An owner ID (itemID of policies, claims, events and the like) may name an item or, where a
// location can own the record, a location.
QStringList danglingReferences(const QNP_Model& model);
