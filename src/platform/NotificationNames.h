#pragma once

#include <QLatin1String>

// Every notification name of the application, spelt exactly as posted and observed. The object
// of a notification, when there is one, is the record (as std::shared_ptr, see
// store/RecordMetaTypes.h) or its ID.
namespace NotificationNames {

// Store and shell
inline constexpr QLatin1String dataReFetched("dataReFetched");
inline constexpr QLatin1String allDataDeleted("allDataDeleted");
inline constexpr QLatin1String firstRecordSelect("firstRecordSelect");
inline constexpr QLatin1String openInventoryFile("openInventoryFile");
inline constexpr QLatin1String fileInfoRecordSaved("fileInfoRecordSaved");
// The inventory delete confirmation's OK (the confirmation).
inline constexpr QLatin1String fileInfoRecordDelete("fileInfoRecordDelete");
inline constexpr QLatin1String ApPSettingsChanged("ApPSettingsChanged");
inline constexpr QLatin1String CustmAppearanceChanged("CustmAppearanceChanged");
inline constexpr QLatin1String LoadSampleData("LoadSampleData");
inline constexpr QLatin1String AddNewRecord("AddNewRecord");
inline constexpr QLatin1String JumpToItem("JumpToItem");
inline constexpr QLatin1String qnPrintClose("qnPrintClose");
inline constexpr QLatin1String ExchangeRateFetchAgain("ExchangeRateFetchAgain");
inline constexpr QLatin1String ExchangeRateParserDone("ExchangeRateParserDone");
inline constexpr QLatin1String StoreSwitchConfirmed("StoreSwitchConfirmed");
// Posted by the store, at once, before another inventory is installed and before the open one is
// restored over, merged into or emptied (no object): whatever works on records or IDs of the
// open inventory lets go of them first.
inline constexpr QLatin1String inventoryWillChange("inventoryWillChange");
// Posted after a save moved a data file that could not be read out of the way; the object is
// the path the file now has. The shell tells the user where it is.
inline constexpr QLatin1String unreadableDataFileKept("unreadableDataFileKept");

// Data menu commands and import panels
inline constexpr QLatin1String DeleteAllDOZAZData("DeleteAllDOZAZData");
inline constexpr QLatin1String RestoreAllDOZAZData("RestoreAllDOZAZData");
// The user confirmed restoring a cloud-drive backup in the Backup pane.
inline constexpr QLatin1String
    ProceedWithCloudDriveRestoreNotification("ProceedWithCloudDriveRestoreNotification");
inline constexpr QLatin1String ImportNewDOZAZData("ImportNewDOZAZData");
inline constexpr QLatin1String CSVImporterClose("CSVImporterClose");
inline constexpr QLatin1String CSVImporterImport("CSVImporterImport");
inline constexpr QLatin1String BULKImporterClose("BULKImporterClose");
inline constexpr QLatin1String BULKImporterImport("BULKImporterImport");

// Records saved or deleted by editors and screens
inline constexpr QLatin1String AssetCategorySave("AssetCategorySave");
inline constexpr QLatin1String NewInventoryRecordSave("NewInventoryRecordSave");
inline constexpr QLatin1String RoomsSave("RoomsSave");
inline constexpr QLatin1String RoomsDelete("RoomsDelete");
inline constexpr QLatin1String CollectionsDelete("CollectionsDelete");
inline constexpr QLatin1String CollectionsSave("CollectionsSave");
// A location saved by its editor (the location), and the location delete confirmation's OK
// (the confirmation).
inline constexpr QLatin1String LocRecordSave("LocRecordSave");
inline constexpr QLatin1String LocDelete("LocDelete");
inline constexpr QLatin1String EventsSave("EventsSave");
inline constexpr QLatin1String DashboardEventChange("DashboardEventChange");
// The event delete confirmation's OK (the confirmation).
inline constexpr QLatin1String EventsDelete("EventsDelete");
inline constexpr QLatin1String CategoryDelete("CategoryDelete");
// The duplicate confirmation's OK; the object is the confirmation, the user info's
// "duplicateDocuments" is "YES" or "NO".
inline constexpr QLatin1String CategoryDuplicate("CategoryDuplicate");
inline constexpr QLatin1String qnRecordDelete("qnRecordDelete");
// A monthly value snapshot was saved by its editor (the editor, a QObject*); the opener closes
// the editor.
inline constexpr QLatin1String qnRecordSave("qnRecordSave");
inline constexpr QLatin1String TagFilterChanged("TagFilterChanged");
// The value-history chart's settings popover: the mode or its chosen records, the symbols, the
// area under the lines and the line width changed (no object).
inline constexpr QLatin1String LineChartSettingsChange("LineChartSettingsChange");
inline constexpr QLatin1String PlotSymbol("PlotSymbol");
// The info button of a value-history chart's point popover (a QNDetailRecordInfo); the chart
// that owns the popover is told directly and opens the snapshot of that month.
inline constexpr QLatin1String QN_SHOW_DETAILS("QN_SHOW_DETAILS");
inline constexpr QLatin1String AreaChart("AreaChart");
inline constexpr QLatin1String LineWidth("LineWidth");
// A tag saved by the tag editor (no object), and the tag delete confirmation's OK (the
// confirmation).
inline constexpr QLatin1String TagRecordSave("TagRecordSave");
inline constexpr QLatin1String TagDelete("TagDelete");
// A contact saved by its editor (no object), and the contact delete confirmation's OK (the
// confirmation).
inline constexpr QLatin1String ContactsSave("ContactsSave");
inline constexpr QLatin1String ContactsDelete("ContactsDelete");
// A packing list saved by its editor (no object), and the packing list delete confirmation's OK
// (the confirmation).
inline constexpr QLatin1String PListRecordSave("PListRecordSave");
inline constexpr QLatin1String PListDelete("PListDelete");
// Policies and claims saved (no object), and the delete confirmations' OK (the confirmation).
inline constexpr QLatin1String InsuranceSave("InsuranceSave");
inline constexpr QLatin1String ClaimSave("ClaimSave");
inline constexpr QLatin1String DashboardInsuranceChange("DashboardInsuranceChange");
inline constexpr QLatin1String InsuranceDelete("InsuranceDelete");
inline constexpr QLatin1String ClaimDelete("ClaimDelete");
// A loan saved (first with no object, then with the loan), and the loan confirmation's OK.
inline constexpr QLatin1String LoanCategorySave("LoanCategorySave");
inline constexpr QLatin1String LoansUpdated("LoansUpdated");
inline constexpr QLatin1String LoanDeleteRequest("LoanDeleteRequest");
// A loan deleted on the item screen and saved (no object); a loan marked returned and saved is
// "LoansUpdated" with the loan.
inline constexpr QLatin1String LoanDeleted("LoanDeleted");
// A journal entry saved (no object), and the journal confirmation's OK.
inline constexpr QLatin1String JournalCategorySave("JournalCategorySave");
inline constexpr QLatin1String JournalDelete("JournalDelete");
// A filter of the item list changed (no object); the item screen reads its own filter box.
inline constexpr QLatin1String ItemFilterChangeEvent("ItemFilterChangeEvent");
// A document's record or file changed (no object).
inline constexpr QLatin1String DocRecordSave("DocRecordSave");
inline constexpr QLatin1String LocDocRecordSave("LocDocRecordSave");
// The OK of the item screen's confirmations that delete documents, and that remove a
// document's file but keep its record (the confirmation).
inline constexpr QLatin1String DocDelete("DocDelete");
inline constexpr QLatin1String DeleteDocAssociatedFile("DeleteDocAssociatedFile");
// The same two of the locations screen's documents tab.
inline constexpr QLatin1String LocDocDelete("LocDocDelete");
inline constexpr QLatin1String DeleteLocDocAssociatedFile("DeleteLocDocAssociatedFile");
// The album's confirmations (no object): delete the slide's document, delete the selected ones,
// export the selected ones.
inline constexpr QLatin1String DocDeleteFromAlbum("DocDeleteFromAlbum");
inline constexpr QLatin1String DocsDeleteFromAlbum("DocsDeleteFromAlbum");
inline constexpr QLatin1String DocsExportFromAlbum("DocsExportFromAlbum");
// An option of the album's search and sort popover changed (no object).
inline constexpr QLatin1String albumSearchSettingsChanged("albumSearchSettingsChanged");
// A camera snapshot for a new or an existing document of an item or a location; the object is
// the picture.
inline constexpr QLatin1String imageCaptureDone("imageCaptureDone");
inline constexpr QLatin1String imageCaptureModifyDone("imageCaptureModifyDone");
inline constexpr QLatin1String imageLocCaptureDone("imageLocCaptureDone");
inline constexpr QLatin1String imageLocCaptureModifyDone("imageLocCaptureModifyDone");
// The user agreed to close the image editor without saving; the object is the confirmation.
inline constexpr QLatin1String ImageCLoseConfirm("ImageCLoseConfirm");

// Shared views
inline constexpr QLatin1String GenericSelectSelected("GenericSelectSelected");
inline constexpr QLatin1String GenericSelectClosed("GenericSelectClosed");
inline constexpr QLatin1String TableTextFieldEditFinished("TableTextFieldEditFinished");
inline constexpr QLatin1String CategoryValueEditFinished("CategoryValueEditFinished");
// Rotate gestures over the rotation views; the object is the step's rotation in degrees.
inline constexpr QLatin1String PieRotation("PieRotation");
inline constexpr QLatin1String PieRotation_QN("PieRotation_QN");
inline constexpr QLatin1String PieRotation_A("PieRotation_A");
inline constexpr QLatin1String PieRotation_L("PieRotation_L");
// The value-distribution chart's container was resized, or first drawn (no object).
inline constexpr QLatin1String BigPieChartViewResized("BigPieChartViewResized");
// A mouse event over a pie chart's host: "type", "x", "y" (plot-area coordinates), "button".
inline constexpr QLatin1String RizedurMouseHit("RizedurMouseHit");
// The value-distribution filter popover changed its choice (no object).
inline constexpr QLatin1String PieChartItemFilterChangeEvent("PieChartItemFilterChangeEvent");
// The report screen's view was resized (no object); nothing observes it yet.
inline constexpr QLatin1String ReportsViewResized("ReportsViewResized");

} // namespace NotificationNames
