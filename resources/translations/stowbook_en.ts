<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AAPLSlide</name>
    <message numerus="yes">
        <source>Delete %Ln selected item(s)</source>
        <translation>
            <numerusform>Delete %Ln selected item</numerusform>
            <numerusform>Delete %Ln selected items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Export %Ln selected item(s)</source>
        <translation>
            <numerusform>Export %Ln selected item</numerusform>
            <numerusform>Export %Ln selected items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln selected item(s)</source>
        <translation>
            <numerusform>%Ln selected item</numerusform>
            <numerusform>%Ln selected items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message numerus="yes">
        <source>Phone transfer running: %Ln item(s) received</source>
        <translation>
            <numerusform>Phone transfer running: %Ln item received</numerusform>
            <numerusform>Phone transfer running: %Ln items received</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Phone transfer finished: %Ln item(s) received</source>
        <translation>
            <numerusform>Phone transfer finished: %Ln item received</numerusform>
            <numerusform>Phone transfer finished: %Ln items received</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BackupContents</name>
    <message numerus="yes">
        <source>%Ln more</source>
        <translation>
            <numerusform>%Ln more</numerusform>
            <numerusform>%Ln more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file(s) of the archive that are no part of a backup were left out: %1.</source>
        <translation>
            <numerusform>%Ln file of the archive that is no part of a backup was left out: %1.</numerusform>
            <numerusform>%Ln files of the archive that are no part of a backup were left out: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Backup_SBVC</name>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <translation>
            <numerusform>%Ln item</numerusform>
            <numerusform>%Ln items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BulkImportPanelVC</name>
    <message numerus="yes">
        <source>%Ln photo(s) added to items already in the inventory.</source>
        <translation>
            <numerusform>%Ln photo added to items already in the inventory.</numerusform>
            <numerusform>%Ln photos added to items already in the inventory.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln new item(s) made for photos of no item in the inventory; they have no price or value yet.</source>
        <translation>
            <numerusform>%Ln new item made for photos of no item in the inventory; it has no price or value yet.</numerusform>
            <numerusform>%Ln new items made for photos of no item in the inventory; they have no price or value yet.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln photo(s) imported.</source>
        <translation>
            <numerusform>%Ln photo imported.</numerusform>
            <numerusform>%Ln photos imported.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ComprehensiveReportPrintView</name>
    <message numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n month</numerusform>
            <numerusform>%n months</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ContactsVC</name>
    <message numerus="yes">
        <source>The contact is the heir of %Ln item(s), which will then have no heir.</source>
        <translation>
            <numerusform>The contact is the heir of %Ln item, which will then have no heir.</numerusform>
            <numerusform>The contact is the heir of %Ln items, which will then have no heir.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln open loan(s) to the contact keep its name as the borrower.</source>
        <translation>
            <numerusform>%Ln open loan to the contact keeps its name as the borrower.</numerusform>
            <numerusform>%Ln open loans to the contact keep its name as the borrower.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DashboardController2</name>
    <message numerus="yes">
        <source>%1 (for %Ln item(s))</source>
        <translation>
            <numerusform>%1 (for %Ln item)</numerusform>
            <numerusform>%1 (for %Ln items)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileManagerVC</name>
    <message numerus="yes">
        <source>The data kept on %1 in &quot;%2&quot;, with %Ln item(s), becomes the primary inventory again, and the primary inventory is opened. Records of your own that it holds now are kept beside it first.</source>
        <translation>
            <numerusform>The data kept on %1 in &quot;%2&quot;, with %Ln item, becomes the primary inventory again, and the primary inventory is opened. Records of your own that it holds now are kept beside it first.</numerusform>
            <numerusform>The data kept on %1 in &quot;%2&quot;, with %Ln items, becomes the primary inventory again, and the primary inventory is opened. Records of your own that it holds now are kept beside it first.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The primary inventory holds its data from before the sample data again, with %Ln item(s).</source>
        <translation>
            <numerusform>The primary inventory holds its data from before the sample data again, with %Ln item.</numerusform>
            <numerusform>The primary inventory holds its data from before the sample data again, with %Ln items.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The sample&apos;s %Ln file(s) were removed.</source>
        <translation>
            <numerusform>The sample&apos;s %Ln file was removed.</numerusform>
            <numerusform>The sample&apos;s %Ln files were removed.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ItemCountText</name>
    <message numerus="yes">
        <source>%Ln archived item(s)</source>
        <translation>
            <numerusform>%Ln archived item</numerusform>
            <numerusform>%Ln archived items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <translation>
            <numerusform>%Ln item</numerusform>
            <numerusform>%Ln items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ItemDetailForm</name>
    <message numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n month</numerusform>
            <numerusform>%n months</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LargeAttachQuestion</name>
    <message numerus="yes">
        <source>Attach %n large files of %1 in all?</source>
        <translation>
            <numerusform>Attach %n large file of %1 in all?</numerusform>
            <numerusform>Attach %n large files of %1 in all?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListReport</name>
    <message numerus="yes">
        <source>%1 - %Ln item(s)</source>
        <translation>
            <numerusform>%1 - %Ln item</numerusform>
            <numerusform>%1 - %Ln items</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListedItemCells</name>
    <message numerus="yes">
        <source>%Ln item(s). Total current value: %1</source>
        <translation>
            <numerusform>%Ln item. Total current value: %1</numerusform>
            <numerusform>%Ln items. Total current value: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s). Current value: %1</source>
        <translation>
            <numerusform>%Ln item. Current value: %1</numerusform>
            <numerusform>%Ln items. Current value: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocAskDeleteControl</name>
    <message numerus="yes">
        <source>%Ln item(s) keep their records but lose their location.</source>
        <translation>
            <numerusform>%Ln item keeps its record but loses its location.</numerusform>
            <numerusform>%Ln items keep their records but lose their location.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Its %Ln photo(s) and document(s) are deleted with their files.</source>
        <translation>
            <numerusform>Its photo or document is deleted with its file.</numerusform>
            <numerusform>Its %Ln photos and documents are deleted with their files.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Its %Ln insurance policy(ies) are deleted.</source>
        <translation>
            <numerusform>Its insurance policy is deleted.</numerusform>
            <numerusform>Its %Ln insurance policies are deleted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Its %Ln claim(s) are deleted.</source>
        <translation>
            <numerusform>Its claim is deleted.</numerusform>
            <numerusform>Its %Ln claims are deleted.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln liability(ies) keep their records but lose their location.</source>
        <translation>
            <numerusform>%Ln liability keeps its record but loses its location.</numerusform>
            <numerusform>%Ln liabilities keep their records but lose their location.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QNCategoryLogCellView</name>
    <message numerus="yes">
        <source>Total for %Ln unit(s)</source>
        <translation>
            <numerusform>Total for %Ln unit</numerusform>
            <numerusform>Total for %Ln units</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QNData</name>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <comment>values of</comment>
        <translation>
            <numerusform>%Ln item</numerusform>
            <numerusform>%Ln items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln record(s)</source>
        <comment>values of</comment>
        <translation>
            <numerusform>%Ln record</numerusform>
            <numerusform>%Ln records</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln value(s) of %1 could not be read; they are kept as they are.</source>
        <translation>
            <numerusform>%Ln value of %1 could not be read; it is kept as it is.</numerusform>
            <numerusform>%Ln values of %1 could not be read; they are kept as they are.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The data file holds %Ln entry(ies) that this version does not know; they are kept as they are.</source>
        <translation>
            <numerusform>The data file holds %Ln entry that this version does not know; it is kept as it is.</numerusform>
            <numerusform>The data file holds %Ln entries that this version does not know; they are kept as they are.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s) share an ID with another item: %1.</source>
        <translation>
            <numerusform>%Ln item shares an ID with another item: %1.</numerusform>
            <numerusform>%Ln items share an ID with another item: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln record(s) share an ID with another record of their kind.</source>
        <translation>
            <numerusform>%Ln record shares an ID with another record of its kind.</numerusform>
            <numerusform>%Ln records share an ID with another record of their kind.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QNEntryViewController</name>
    <message numerus="yes">
        <source>Also keeps the recorded values of %Ln deleted item(s).</source>
        <translation>
            <numerusform>Also keeps the recorded value of %Ln deleted item.</numerusform>
            <numerusform>Also keeps the recorded values of %Ln deleted items.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RBLAskDeleteCategoryViewController</name>
    <message numerus="yes">
        <source>%Ln photo(s) and document(s), with their files</source>
        <translation>
            <numerusform>%Ln photo or document, with its file</numerusform>
            <numerusform>%Ln photos and documents, with their files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln event(s)</source>
        <translation>
            <numerusform>%Ln event</numerusform>
            <numerusform>%Ln events</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln journal entry(ies)</source>
        <translation>
            <numerusform>%Ln journal entry</numerusform>
            <numerusform>%Ln journal entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln loan(s)</source>
        <translation>
            <numerusform>%Ln loan</numerusform>
            <numerusform>%Ln loans</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln insurance policy(ies)</source>
        <translation>
            <numerusform>%Ln insurance policy</numerusform>
            <numerusform>%Ln insurance policies</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln claim(s)</source>
        <translation>
            <numerusform>%Ln claim</numerusform>
            <numerusform>%Ln claims</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln value(s) recorded in monthly snapshots, taken off their totals</source>
        <translation>
            <numerusform>%Ln value recorded in a monthly snapshot, taken off its total</numerusform>
            <numerusform>%Ln values recorded in monthly snapshots, taken off their totals</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SummaryReportPrintView</name>
    <message numerus="yes">
        <source>%1 - %Ln item(s)</source>
        <translation>
            <numerusform>%1 - %Ln item</numerusform>
            <numerusform>%1 - %Ln items</numerusform>
        </translation>
    </message>
</context>
</TS>
