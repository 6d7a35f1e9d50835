#pragma once

#include <QtGlobal>

class QNPAssetLocation;
class QNP_Contact;
class QNP_Model;

// What deleting a location or a contact touches, counted as the delete will find it, for the
// question asked before it.
namespace DeletionCounts {

struct Location {
    qsizetype items = 0;     // lose the location
    qsizetype documents = 0; // go with their files
    qsizetype policies = 0;  // go
    qsizetype claims = 0;    // go
};
Location ofLocation(const QNP_Model& model, const QNPAssetLocation& location);

struct Contact {
    qsizetype heirItems = 0; // lose their heir
    qsizetype openLoans = 0; // keep the borrower's name
};
Contact ofContact(const QNP_Model& model, const QNP_Contact& contact);

} // namespace DeletionCounts
