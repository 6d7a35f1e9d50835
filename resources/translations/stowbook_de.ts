<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AAPLSlide</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Document Information</source>
        <translation>Dokumentinformationen</translation>
    </message>
    <message>
        <source>Item Information</source>
        <translation>Gegenstandsinformationen</translation>
    </message>
    <message>
        <source>Show Item</source>
        <translation>Gegenstand zeigen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete selected items</source>
        <translation>Ausgewählte Einträge löschen</translation>
    </message>
    <message>
        <source>Export selected items</source>
        <translation>Ausgewählte Einträge exportieren</translation>
    </message>
    <message>
        <source>%1...</source>
        <translation>%1...</translation>
    </message>
    <message>
        <source>Delete (%1)</source>
        <translation>Löschen (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Delete %Ln selected item(s)</source>
        <translation>
            <numerusform>%Ln ausgewählten Eintrag löschen</numerusform>
            <numerusform>%Ln ausgewählte Einträge löschen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Export %Ln selected item(s)</source>
        <translation>
            <numerusform>%Ln ausgewählten Eintrag exportieren</numerusform>
            <numerusform>%Ln ausgewählte Einträge exportieren</numerusform>
        </translation>
    </message>
    <message>
        <source>Unable to open selected file!</source>
        <translation>Die ausgewählte Datei kann nicht geöffnet werden!</translation>
    </message>
    <message numerus="yes">
        <source>%Ln selected item(s)</source>
        <translation>
            <numerusform>%Ln ausgewählter Eintrag</numerusform>
            <numerusform>%Ln ausgewählte Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2 files were not exported.</source>
        <translation>%1 von %2 Dateien wurden nicht exportiert.</translation>
    </message>
    <message>
        <source>A file of the same name is in the folder already, or the file could not be read or written. Files in the folder were not replaced.</source>
        <translation>Eine Datei mit demselben Namen liegt bereits im Ordner, oder die Datei konnte nicht gelesen oder geschrieben werden. Dateien im Ordner wurden nicht ersetzt.</translation>
    </message>
</context>
<context>
    <name>AGImageEditor</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Error saving the file.</source>
        <translation>Fehler beim Speichern der Datei.</translation>
    </message>
    <message>
        <source>An error happened while trying to save your image! Your image changes have not been saved.</source>
        <translation>Beim Speichern Ihres Bildes ist ein Fehler aufgetreten! Ihre Änderungen am Bild wurden nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>AGImageView</name>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
</context>
<context>
    <name>AddressBook</name>
    <message>
        <source>No address book file is chosen.</source>
        <translation>Es ist keine Adressbuchdatei gewählt.</translation>
    </message>
</context>
<context>
    <name>AlbumEntries</name>
    <message>
        <source>(Untagged)</source>
        <translation>(Ohne Schlagwort)</translation>
    </message>
    <message>
        <source>(Location not specified)</source>
        <translation>(Kein Ort angegeben)</translation>
    </message>
    <message>
        <source>(Room not specified)</source>
        <translation>(Kein Raum angegeben)</translation>
    </message>
    <message>
        <source>(Collection not specified)</source>
        <translation>(Keine Sammlung angegeben)</translation>
    </message>
</context>
<context>
    <name>AlbumSearchOptions</name>
    <message>
        <source>Search in</source>
        <translation>Suchen in</translation>
    </message>
    <message>
        <source>Document Name</source>
        <translation>Dokumentname</translation>
    </message>
    <message>
        <source>Item Name</source>
        <translation>Gegenstandsname</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Purchase Date</source>
        <translation>Kaufdatum</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>Group by</source>
        <translation>Gruppieren nach</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
</context>
<context>
    <name>AlbumViewController</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Main photo or document only</source>
        <translation>Nur Hauptfoto oder -dokument</translation>
    </message>
    <message>
        <source>Search and sort options</source>
        <translation>Such- und Sortieroptionen</translation>
    </message>
    <message>
        <source>How to use Stowbook</source>
        <translation>So verwenden Sie Stowbook</translation>
    </message>
</context>
<context>
    <name>AppBackupCommands</name>
    <message>
        <source>Inventory data - backup in progress ...</source>
        <translation>Inventardaten – Sicherung läuft ...</translation>
    </message>
    <message>
        <source>Inventory data</source>
        <translation>Inventardaten</translation>
    </message>
    <message>
        <source>Error - Backup failed</source>
        <translation>Fehler – Sicherung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Backup all records to a file</source>
        <translation>Alle Einträge in eine Datei sichern</translation>
    </message>
    <message>
        <source>Error - Invalid destination</source>
        <translation>Fehler – Ungültiges Ziel</translation>
    </message>
    <message>
        <source>You cannot create a backup file to application&apos;s data folder!!</source>
        <translation>Sie können keine Sicherungsdatei im Datenordner der Anwendung anlegen!</translation>
    </message>
    <message>
        <source>Saving ...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>Stowbook data successfully saved to a file.</source>
        <translation>Die Stowbook-Daten wurden erfolgreich in eine Datei gesichert.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Import records from a file</source>
        <translation>Einträge aus einer Datei importieren</translation>
    </message>
    <message>
        <source>Importing ...</source>
        <translation>Importieren ...</translation>
    </message>
    <message>
        <source>New Inventory data imported from the selected file.</source>
        <translation>Neue Inventardaten wurden aus der ausgewählten Datei importiert.</translation>
    </message>
    <message>
        <source>Import failed: %1</source>
        <translation>Import fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Restore all records from a file</source>
        <translation>Alle Einträge aus einer Datei wiederherstellen</translation>
    </message>
    <message>
        <source>Restoring ...</source>
        <translation>Wiederherstellen...</translation>
    </message>
    <message>
        <source>Stowbook data successfully restored from the selected file.</source>
        <translation>Die Stowbook-Daten wurden erfolgreich aus der ausgewählten Datei wiederhergestellt.</translation>
    </message>
    <message>
        <source>Restore failed: %1</source>
        <translation>Wiederherstellung fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>All Stowbook data successfully deleted.</source>
        <translation>Alle Stowbook-Daten wurden erfolgreich gelöscht.</translation>
    </message>
    <message>
        <source>The backup holds no records that this inventory lacks; nothing was imported.</source>
        <translation>Die Sicherung enthält keine Einträge, die diesem Inventar fehlen; es wurde nichts importiert.</translation>
    </message>
</context>
<context>
    <name>AppDataCommands</name>
    <message>
        <source>Export inventory items to a JSON file</source>
        <translation>Gegenstände des Inventars in eine JSON-Datei exportieren</translation>
    </message>
    <message>
        <source>Stowbook data successfully exported to selected JSON file.</source>
        <translation>Die Stowbook-Daten wurden erfolgreich in die ausgewählte JSON-Datei exportiert.</translation>
    </message>
    <message>
        <source>Error while exporting to a JSON file: %1</source>
        <translation>Fehler beim Exportieren in eine JSON-Datei: %1</translation>
    </message>
    <message>
        <source>JSON Export failed: %1</source>
        <translation>JSON-Export fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Export inventory items to a CSV file</source>
        <translation>Gegenstände des Inventars in eine CSV-Datei exportieren</translation>
    </message>
    <message>
        <source>Stowbook data successfully exported to selected CSV file.</source>
        <translation>Die Stowbook-Daten wurden erfolgreich in die ausgewählte CSV-Datei exportiert.</translation>
    </message>
    <message>
        <source>Error while exporting to a CSV file: %1</source>
        <translation>Fehler beim Exportieren in eine CSV-Datei: %1</translation>
    </message>
    <message>
        <source>CSV Export failed: %1</source>
        <translation>CSV-Export fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>To put it back, choose &quot;Put Back Earlier Data&quot; in File &gt; Manage Inventory Files.</source>
        <translation>Um es zurückzuholen, wählen Sie „Frühere Daten zurückholen“ unter Datei &gt; Inventardateien verwalten.</translation>
    </message>
    <message>
        <source>Error opening inventory file</source>
        <translation>Fehler beim Öffnen der Inventardatei</translation>
    </message>
    <message>
        <source>The inventory&apos;s data file could not be read.</source>
        <translation>Die Datendatei des Inventars konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>It was kept as &quot;%1&quot;, and a new data file was saved in its place.</source>
        <translation>Sie wurde als „%1“ aufbewahrt, und an ihrer Stelle wurde eine neue Datendatei gespeichert.</translation>
    </message>
    <message>
        <source>Inventory File Opened:</source>
        <translation>Inventardatei geöffnet:</translation>
    </message>
    <message>
        <source>The sample inventory could not be loaded.</source>
        <translation>Das Beispielinventar konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>The sample inventory is loaded.</source>
        <translation>Das Beispielinventar ist geladen.</translation>
    </message>
    <message>
        <source>ERROR: %1</source>
        <translation>FEHLER: %1</translation>
    </message>
    <message>
        <source>Allow the device at %1 to exchange inventory data with this computer?</source>
        <translation>Dem Gerät unter %1 den Austausch von Inventardaten mit diesem Computer erlauben?</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Deny</source>
        <translation>Ablehnen</translation>
    </message>
    <message>
        <source>Interrupted restore</source>
        <translation>Unterbrochene Wiederherstellung</translation>
    </message>
    <message>
        <source>The last save did not succeed.</source>
        <translation>Das letzte Speichern ist nicht gelungen.</translation>
    </message>
    <message>
        <source>Changes made since the last save that succeeded may be missing from the data file, and would be lost on quitting.</source>
        <translation>Änderungen seit dem letzten gelungenen Speichern fehlen womöglich in der Datendatei und gingen beim Beenden verloren.</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Trotzdem beenden</translation>
    </message>
    <message>
        <source>Not every inventory is as it was listed.</source>
        <translation>Nicht jedes Inventar ist so, wie es verzeichnet war.</translation>
    </message>
    <message>
        <source>Your data from before the sample data is still kept as &quot;%1&quot;.</source>
        <translation>Ihre Daten von vor den Beispieldaten sind weiterhin als „%1“ aufbewahrt.</translation>
    </message>
    <message>
        <source>Help &gt; Backup Log tells more. This is not said again until the application is started again.</source>
        <translation>Mehr steht unter Hilfe &gt; Sicherungsprotokoll. Bis zum nächsten Start des Programms wird dies nicht noch einmal gemeldet.</translation>
    </message>
    <message>
        <source>The automatic backup to the cloud drive folder left files out.</source>
        <translation>Bei der automatischen Sicherung in den Cloud-Ordner wurden Dateien ausgelassen.</translation>
    </message>
    <message>
        <source>The automatic backup to the cloud drive folder failed.</source>
        <translation>Die automatische Sicherung in den Cloud-Ordner ist fehlgeschlagen.</translation>
    </message>
    <message numerus="yes">
        <source>Phone transfer running: %Ln item(s) received</source>
        <translation>
            <numerusform>Übertragung vom Telefon läuft: %Ln Gegenstand empfangen</numerusform>
            <numerusform>Übertragung vom Telefon läuft: %Ln Gegenstände empfangen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Phone transfer finished: %Ln item(s) received</source>
        <translation>
            <numerusform>Übertragung vom Telefon beendet: %Ln Gegenstand empfangen</numerusform>
            <numerusform>Übertragung vom Telefon beendet: %Ln Gegenstände empfangen</numerusform>
        </translation>
    </message>
    <message>
        <source>Opening the inventory</source>
        <translation>Öffnen des Inventars</translation>
    </message>
</context>
<context>
    <name>AppMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>New Value Snapshot...</source>
        <translation>Neuer Wertestand...</translation>
    </message>
    <message>
        <source>Lock the Application</source>
        <translation>Anwendung sperren</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>Da&amp;ten</translation>
    </message>
    <message>
        <source>Export to JSON File...</source>
        <translation>In JSON-Datei exportieren...</translation>
    </message>
    <message>
        <source>Export to CSV File...</source>
        <translation>In CSV-Datei exportieren...</translation>
    </message>
    <message>
        <source>Import from CSV File...</source>
        <translation>Aus CSV-Datei importieren...</translation>
    </message>
    <message>
        <source>Bulk Image Import...</source>
        <translation>Bilder gesammelt importieren...</translation>
    </message>
    <message>
        <source>Back Up to a File...</source>
        <translation>In eine Datei sichern...</translation>
    </message>
    <message>
        <source>Restore from a File...</source>
        <translation>Aus einer Datei wiederherstellen...</translation>
    </message>
    <message>
        <source>Import Records from a Backup...</source>
        <translation>Einträge aus einer Sicherung importieren...</translation>
    </message>
    <message>
        <source>Delete All Data...</source>
        <translation>Alle Daten löschen...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Welcome to Stowbook</source>
        <translation>Willkommen bei Stowbook</translation>
    </message>
    <message>
        <source>Stowbook on the Web</source>
        <translation>Stowbook im Web</translation>
    </message>
    <message>
        <source>Report an Issue ...</source>
        <translation>Ein Problem melden ...</translation>
    </message>
    <message>
        <source>Communication Log</source>
        <translation>Kommunikationsprotokoll</translation>
    </message>
    <message>
        <source>About Stowbook</source>
        <translation>Über Stowbook</translation>
    </message>
    <message>
        <source>What&apos;s New in Stowbook</source>
        <translation>Neues in Stowbook</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Nach Updates suchen...</translation>
    </message>
    <message>
        <source>Backup Log</source>
        <translation>Sicherungsprotokoll</translation>
    </message>
    <message>
        <source>New Inventory File...</source>
        <translation>Neue Inventardatei...</translation>
    </message>
    <message>
        <source>Open Inventory File...</source>
        <translation>Inventardatei öffnen...</translation>
    </message>
    <message>
        <source>Manage Inventory Files...</source>
        <translation>Inventardateien verwalten...</translation>
    </message>
    <message>
        <source>Back Up to the Cloud Drive Now</source>
        <translation>Jetzt im Cloud-Laufwerk sichern</translation>
    </message>
    <message>
        <source>Feature request</source>
        <translation>Funktionswunsch</translation>
    </message>
</context>
<context>
    <name>AppPreferences</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>ArchiveGuard</name>
    <message>
        <source>Another backup, restore or import is running. Please try again when it has finished.</source>
        <translation>Gerade läuft schon eine Sicherung, Wiederherstellung oder ein Import. Bitte versuchen Sie es erneut, wenn der Vorgang abgeschlossen ist.</translation>
    </message>
</context>
<context>
    <name>AskDeleteAllData</name>
    <message>
        <source>Confirm deleting of all application data</source>
        <translation>Löschen aller Anwendungsdaten bestätigen</translation>
    </message>
    <message>
        <source>This action will delete all of your current records. It cannot be undone.</source>
        <translation>Dabei werden alle Ihre aktuellen Einträge gelöscht. Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Confirm restoring of all application data</source>
        <translation>Wiederherstellen aller Anwendungsdaten bestätigen</translation>
    </message>
    <message>
        <source>This action will delete all of your current records and replace them with records saved in a previously saved backup file.</source>
        <translation>Dabei werden alle Ihre aktuellen Einträge gelöscht und durch die Einträge einer früher gespeicherten Sicherungsdatei ersetzt.</translation>
    </message>
</context>
<context>
    <name>AskDeleteContentViewController</name>
    <message>
        <source>Delete the value snapshot?</source>
        <translation>Wertestand löschen?</translation>
    </message>
    <message>
        <source>This snapshot and the item values recorded in it will be deleted:</source>
        <translation>Dieser Wertestand und die darin erfassten Werte der Gegenstände werden gelöscht:</translation>
    </message>
</context>
<context>
    <name>AskImportNewData</name>
    <message>
        <source>Confirm importing records from a backup file</source>
        <translation>Import von Einträgen aus einer Sicherungsdatei bestätigen</translation>
    </message>
    <message>
        <source>Records of the backup file that this inventory does not have yet will be added to it. Nothing that is here now is changed or removed.</source>
        <translation>Einträge der Sicherungsdatei, die dieses Inventar noch nicht hat, werden hinzugefügt. Nichts, was schon hier ist, wird geändert oder entfernt.</translation>
    </message>
</context>
<context>
    <name>AskManualDownload</name>
    <message>
        <source>Would you like to open Stowbook&apos;s user manual?
It is a PDF document on our web site.</source>
        <translation>Möchten Sie das Benutzerhandbuch von Stowbook öffnen?
Es ist ein PDF-Dokument auf unserer Website.</translation>
    </message>
    <message>
        <source>Open Manual</source>
        <translation>Handbuch öffnen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>AskSampleData</name>
    <message>
        <source>Start with the sample inventory?</source>
        <translation>Mit dem Beispielinventar beginnen?</translation>
    </message>
    <message>
        <source>The sample inventory takes the place of your primary inventory, so that you can try every screen on real-looking records. If the primary inventory holds any records, its data file &quot;%1&quot; is first copied aside, with &quot;.before-sample-&quot; and the date and time added to its name, in the same folder, so nothing is lost.</source>
        <translation>Das Beispielinventar tritt an die Stelle Ihres Hauptinventars, damit Sie jede Ansicht mit echt wirkenden Einträgen ausprobieren können. Enthält das Hauptinventar schon Einträge, wird seine Datendatei „%1“ zuvor im selben Ordner beiseitegelegt, wobei „.before-sample-“ sowie Datum und Uhrzeit an ihren Namen angehängt werden. So geht nichts verloren.</translation>
    </message>
    <message>
        <source>Load Sample Data</source>
        <translation>Beispieldaten laden</translation>
    </message>
    <message>
        <source>The sample inventory takes the place of your primary inventory, which holds %1. Its data file &quot;%2&quot; is first copied aside, with &quot;.before-sample-&quot; and the date and time added to its name, in the same folder, so nothing is lost.</source>
        <translation>Das Beispielinventar tritt an die Stelle Ihres Hauptinventars, das %1 enthält. Dessen Datendatei „%2“ wird zuvor im selben Ordner beiseitekopiert, mit „.before-sample-“ sowie Datum und Uhrzeit im Namen, sodass nichts verloren geht.</translation>
    </message>
</context>
<context>
    <name>AtomicFileWriter</name>
    <message>
        <source>Unable to write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>der Ordner kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>BackupContents</name>
    <message numerus="yes">
        <source>%Ln more</source>
        <translation>
            <numerusform>%Ln weitere</numerusform>
            <numerusform>%Ln weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln file(s) of the archive that are no part of a backup were left out: %1.</source>
        <translation>
            <numerusform>%Ln Datei des Archivs, die nicht zu einer Sicherung gehört, wurde ausgelassen: %1.</numerusform>
            <numerusform>%Ln Dateien des Archivs, die nicht zu einer Sicherung gehören, wurden ausgelassen: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BackupEntryNames</name>
    <message>
        <source>It is the thumbnail of the document &quot;%1&quot; of the location &quot;%2&quot;.</source>
        <translation>Es ist das Vorschaubild des Dokuments „%1“ des Standorts „%2“.</translation>
    </message>
    <message>
        <source>It is the file of the document &quot;%1&quot; of the location &quot;%2&quot;.</source>
        <translation>Es ist die Datei des Dokuments „%1“ des Standorts „%2“.</translation>
    </message>
    <message>
        <source>It is the thumbnail of the document &quot;%1&quot; of the item &quot;%2&quot;.</source>
        <translation>Es ist das Vorschaubild des Dokuments „%1“ des Gegenstands „%2“.</translation>
    </message>
    <message>
        <source>It is the file of the document &quot;%1&quot; of the item &quot;%2&quot;.</source>
        <translation>Es ist die Datei des Dokuments „%1“ des Gegenstands „%2“.</translation>
    </message>
</context>
<context>
    <name>Backup_SBVC</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Back up automatically</source>
        <translation>Automatisch sichern</translation>
    </message>
    <message>
        <source>Choose folder…</source>
        <translation>Ordner wählen...</translation>
    </message>
    <message>
        <source>Back Up Now</source>
        <translation>Jetzt sichern</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Show Files</source>
        <translation>Dateien anzeigen</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Jede Woche</translation>
    </message>
    <message>
        <source>Every two weeks</source>
        <translation>Alle zwei Wochen</translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Jeden Monat</translation>
    </message>
    <message>
        <source>Every three months</source>
        <translation>Alle drei Monate</translation>
    </message>
    <message>
        <source>Cloud drive folder:</source>
        <translation>Cloud-Laufwerksordner:</translation>
    </message>
    <message>
        <source>Backups in the cloud drive folder:</source>
        <translation>Sicherungen im Cloud-Laufwerksordner:</translation>
    </message>
    <message>
        <source>None chosen</source>
        <translation>Keiner gewählt</translation>
    </message>
    <message>
        <source>Cloud Drive Status</source>
        <translation>Status des Cloud-Laufwerks</translation>
    </message>
    <message>
        <source>Operation was unsuccessful.</source>
        <translation>Der Vorgang war nicht erfolgreich.</translation>
    </message>
    <message>
        <source>Choose the cloud drive folder</source>
        <translation>Cloud-Laufwerksordner wählen</translation>
    </message>
    <message>
        <source>This folder cannot be the cloud drive folder</source>
        <translation>Dieser Ordner kann nicht der Cloud-Laufwerksordner sein</translation>
    </message>
    <message>
        <source>It lies inside the application&apos;s data folder, which every backup copies. Choose a folder outside it.</source>
        <translation>Er liegt im Datenordner der Anwendung, den jede Sicherung kopiert. Wählen Sie einen Ordner außerhalb davon.</translation>
    </message>
    <message>
        <source>Saving ...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Backup Status</source>
        <translation>Sicherungsstatus</translation>
    </message>
    <message>
        <source>Backup successfully created</source>
        <translation>Sicherung erfolgreich erstellt</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>(unknown error)</source>
        <translation>(unbekannter Fehler)</translation>
    </message>
    <message>
        <source>Selected backup file doesn&apos;t exist anymore!</source>
        <translation>Die ausgewählte Sicherungsdatei existiert nicht mehr!</translation>
    </message>
    <message>
        <source>Restoring ...</source>
        <translation>Wiederherstellen...</translation>
    </message>
    <message>
        <source>Unable to restore the backup</source>
        <translation>Die Sicherung kann nicht wiederhergestellt werden</translation>
    </message>
    <message>
        <source>Backup restored successfully</source>
        <translation>Sicherung erfolgreich wiederhergestellt</translation>
    </message>
    <message>
        <source>Your stowbook data has been restored from the backup file.</source>
        <translation>Ihre Stowbook-Daten wurden aus der Sicherungsdatei wiederhergestellt.</translation>
    </message>
    <message>
        <source>Unable to open the cloud drive folder</source>
        <translation>Der Cloud-Laufwerksordner kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Unable to create the folder %1: %2</source>
        <translation>Der Ordner %1 kann nicht erstellt werden: %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <translation>
            <numerusform>%Ln Gegenstand</numerusform>
            <numerusform>%Ln Gegenstände</numerusform>
        </translation>
    </message>
    <message>
        <source>Error creating or accessing the cloud drive backup folder. Choose the cloud drive folder with &quot;%1&quot;.</source>
        <translation>Fehler beim Erstellen oder Öffnen des Sicherungsordners im Cloud-Laufwerk. Wählen Sie den Cloud-Laufwerksordner mit „%1“.</translation>
    </message>
    <message>
        <source>Choose the cloud drive folder with &quot;%1&quot;.</source>
        <translation>Wählen Sie den Cloud-Laufwerksordner mit „%1“.</translation>
    </message>
    <message>
        <source>Error creating backup: %1</source>
        <translation>Fehler beim Erstellen der Sicherung: %1</translation>
    </message>
    <message>
        <source>Please choose the cloud drive folder with &quot;%1&quot;.</source>
        <translation>Bitte wählen Sie den Cloud-Laufwerksordner mit „%1“.</translation>
    </message>
    <message>
        <source>Unable to open your cloud drive folder. Please choose the cloud drive folder with &quot;%1&quot;.</source>
        <translation>Ihr Cloud-Laufwerksordner kann nicht geöffnet werden. Bitte wählen Sie den Cloud-Laufwerksordner mit „%1“.</translation>
    </message>
</context>
<context>
    <name>BigPieChartViewController</name>
    <message>
        <source>No Amount</source>
        <translation>Ohne Betrag</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Gegenstände</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Orte</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Räume</translation>
    </message>
    <message>
        <source>Heirs</source>
        <translation>Erben</translation>
    </message>
    <message>
        <source>Multicolour</source>
        <translation>Mehrfarbig</translation>
    </message>
    <message>
        <source>Hide archived items</source>
        <translation>Archivierte Gegenstände ausblenden</translation>
    </message>
    <message>
        <source>Turn the chart</source>
        <translation>Das Diagramm drehen</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Show only the items of a location, room, collection or tag</source>
        <translation>Nur die Gegenstände eines Orts, Raums, einer Sammlung oder eines Schlagworts zeigen</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Drehung:</translation>
    </message>
    <message>
        <source>Slices too small to show with a label of their own are gathered as &quot;%1&quot; (%2 of %3).</source>
        <translation>Anteile, die zu klein für eine eigene Beschriftung sind, sind unter „%1“ zusammengefasst (%2 von %3).</translation>
    </message>
    <message>
        <source>By item</source>
        <translation>Nach Gegenstand</translation>
    </message>
    <message>
        <source>By collection</source>
        <translation>Nach Sammlung</translation>
    </message>
    <message>
        <source>By location</source>
        <translation>Nach Ort</translation>
    </message>
    <message>
        <source>By room</source>
        <translation>Nach Raum</translation>
    </message>
    <message>
        <source>By heir</source>
        <translation>Nach Erbe</translation>
    </message>
    <message>
        <source>(deleted)</source>
        <translation>(gelöscht)</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Ort: %1</translation>
    </message>
    <message>
        <source>Room: %1</source>
        <translation>Raum: %1</translation>
    </message>
    <message>
        <source>Collection: %1</source>
        <translation>Sammlung: %1</translation>
    </message>
    <message>
        <source>Tag: %1</source>
        <translation>Schlagwort: %1</translation>
    </message>
    <message>
        <source>Archived items left out</source>
        <translation>Ohne archivierte Gegenstände</translation>
    </message>
    <message>
        <source>Archived items included</source>
        <translation>Mit archivierten Gegenständen</translation>
    </message>
</context>
<context>
    <name>BulkImportJob</name>
    <message>
        <source>not a readable file</source>
        <translation>keine lesbare Datei</translation>
    </message>
    <message>
        <source>the file is gone</source>
        <translation>die Datei ist nicht mehr da</translation>
    </message>
    <message>
        <source>Another inventory was opened during the import; nothing was imported.</source>
        <translation>Während des Imports wurde ein anderes Inventar geöffnet; es wurde nichts importiert.</translation>
    </message>
</context>
<context>
    <name>BulkImportPanelVC</name>
    <message>
        <source>Select Folder...</source>
        <translation>Ordner auswählen...</translation>
    </message>
    <message>
        <source>Automatic naming</source>
        <translation>Automatische Benennung</translation>
    </message>
    <message>
        <source>Empty rows become:</source>
        <translation>Leere Zeilen werden zu:</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>No folder selected</source>
        <translation>Kein Ordner ausgewählt</translation>
    </message>
    <message>
        <source>Photos of items of that name</source>
        <translation>Fotos der Gegenstände dieses Namens</translation>
    </message>
    <message>
        <source>New items</source>
        <translation>Neue Gegenstände</translation>
    </message>
    <message>
        <source>Bulk Image Import</source>
        <translation>Bilder-Sammelimport</translation>
    </message>
    <message>
        <source>Select the import folder</source>
        <translation>Importordner auswählen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Reading the folder ...</source>
        <translation>Ordner wird gelesen ...</translation>
    </message>
    <message>
        <source>(item name-leave empty to name after file name)</source>
        <translation>(Gegenstandsname – leer lassen, um nach dem Dateinamen zu benennen)</translation>
    </message>
    <message>
        <source>(item name-leave empty to skip the import)</source>
        <translation>(Gegenstandsname – leer lassen, um den Import auszulassen)</translation>
    </message>
    <message>
        <source>Select Item</source>
        <translation>Gegenstand auswählen</translation>
    </message>
    <message>
        <source>ERROR: %1</source>
        <translation>FEHLER: %1</translation>
    </message>
    <message>
        <source>Some files were not imported:</source>
        <translation>Einige Dateien wurden nicht importiert:</translation>
    </message>
    <message numerus="yes">
        <source>%Ln photo(s) added to items already in the inventory.</source>
        <translation>
            <numerusform>%Ln Foto zu Gegenständen hinzugefügt, die schon im Inventar sind.</numerusform>
            <numerusform>%Ln Fotos zu Gegenständen hinzugefügt, die schon im Inventar sind.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln new item(s) made for photos of no item in the inventory; they have no price or value yet.</source>
        <translation>
            <numerusform>%Ln neuer Gegenstand für Fotos angelegt, die zu keinem Gegenstand im Inventar gehören; er hat noch keinen Preis und keinen Wert.</numerusform>
            <numerusform>%Ln neue Gegenstände für Fotos angelegt, die zu keinem Gegenstand im Inventar gehören; sie haben noch keinen Preis und keinen Wert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln photo(s) imported.</source>
        <translation>
            <numerusform>%Ln Foto importiert.</numerusform>
            <numerusform>%Ln Fotos importiert.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CSVCellView</name>
    <message>
        <source>not imported</source>
        <translation>nicht importiert</translation>
    </message>
</context>
<context>
    <name>CSVImportPanelVC</name>
    <message>
        <source>Select CSV File...</source>
        <translation>CSV-Datei auswählen...</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Keine Datei ausgewählt</translation>
    </message>
    <message>
        <source>Select Image Folder...</source>
        <translation>Bilderordner auswählen...</translation>
    </message>
    <message>
        <source>No folder selected (optional)</source>
        <translation>Kein Ordner ausgewählt (optional)</translation>
    </message>
    <message>
        <source>Replace all data of the inventory</source>
        <translation>Alle Daten des Inventars ersetzen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Import from a CSV File</source>
        <translation>Aus einer CSV-Datei importieren</translation>
    </message>
    <message>
        <source>Date pattern:</source>
        <translation>Datumsformat:</translation>
    </message>
    <message>
        <source>Column in the file and the field it is imported into:</source>
        <translation>Spalte der Datei und das Feld, in das sie importiert wird:</translation>
    </message>
    <message>
        <source>Import inventory items from a CSV file</source>
        <translation>Gegenstände aus einer CSV-Datei importieren</translation>
    </message>
    <message>
        <source>Error opening CSV file</source>
        <translation>Fehler beim Öffnen der CSV-Datei</translation>
    </message>
    <message>
        <source>CSV import failed: %1</source>
        <translation>CSV-Import fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Select a field</source>
        <translation>Feld auswählen</translation>
    </message>
    <message>
        <source>Select the import folder</source>
        <translation>Importordner auswählen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Every record of the inventory will be deleted and replaced by the imported items.</source>
        <translation>Alle Einträge des Inventars werden gelöscht und durch die importierten Gegenstände ersetzt.</translation>
    </message>
    <message>
        <source>Some files were not imported:</source>
        <translation>Einige Dateien wurden nicht importiert:</translation>
    </message>
    <message>
        <source>Every value of the file was imported.</source>
        <translation>Alle Werte der Datei wurden importiert.</translation>
    </message>
    <message>
        <source>1 item was imported.</source>
        <translation>1 Gegenstand wurde importiert.</translation>
    </message>
    <message>
        <source>%1 items were imported.</source>
        <translation>%1 Gegenstände wurden importiert.</translation>
    </message>
    <message>
        <source>Import Without Them</source>
        <translation>Ohne sie importieren</translation>
    </message>
    <message>
        <source>Some values were not taken as they stood:</source>
        <translation>Einige Werte wurden nicht so übernommen, wie sie in der Datei stehen:</translation>
    </message>
    <message>
        <source>Decimal Point</source>
        <translation>Dezimalpunkt</translation>
    </message>
    <message>
        <source>Decimal Comma</source>
        <translation>Dezimalkomma</translation>
    </message>
    <message>
        <source>Replace all data of the inventory with the imported items?</source>
        <translation>Alle Daten des Inventars durch die importierten Gegenstände ersetzen?</translation>
    </message>
    <message>
        <source>Replace All Data</source>
        <translation>Alle Daten ersetzen</translation>
    </message>
    <message>
        <source>The data file it replaced is kept as &quot;%1&quot;.</source>
        <translation>Die ersetzte Datendatei ist als „%1“ aufbewahrt.</translation>
    </message>
    <message>
        <source>1 character that is no text (NUL) was dropped from the file.</source>
        <translation>1 Zeichen, das kein Text ist (NUL), wurde aus der Datei entfernt.</translation>
    </message>
    <message>
        <source>%1 characters that are no text (NUL) were dropped from the file.</source>
        <translation>%1 Zeichen, die kein Text sind (NUL), wurden aus der Datei entfernt.</translation>
    </message>
    <message>
        <source>Every record of the inventory, its %1 among them, will be deleted. Its data file &quot;%2&quot; is first copied aside, with &quot;.before-import-&quot; and the date and time added to its name, in the same folder.</source>
        <translation>Jeder Datensatz des Inventars, darunter %1, wird gelöscht. Seine Datendatei „%2“ wird zuvor im selben Ordner beiseitekopiert, mit „.before-import-“ sowie Datum und Uhrzeit im Namen.</translation>
    </message>
</context>
<context>
    <name>CameraCaptureVC</name>
    <message>
        <source>320 x 240</source>
        <translation>320 x 240</translation>
    </message>
    <message>
        <source>640 x 480</source>
        <translation>640 x 480</translation>
    </message>
    <message>
        <source>Camera&apos;s own size</source>
        <translation>Eigene Größe der Kamera</translation>
    </message>
    <message>
        <source>Take Snapshot</source>
        <translation>Schnappschuss aufnehmen</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Verwenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>Kamera:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Camera not found</source>
        <translation>Keine Kamera gefunden</translation>
    </message>
    <message>
        <source>The application wasn&apos;t able to detect a valid device. Please make sure your computer has a valid camera attached to it.</source>
        <translation>Die Anwendung konnte kein gültiges Gerät erkennen. Bitte stellen Sie sicher, dass an Ihren Computer eine gültige Kamera angeschlossen ist.</translation>
    </message>
    <message>
        <source>Error: Couldn&apos;t initialize the capture input</source>
        <translation>Fehler: Der Aufnahmeeingang konnte nicht initialisiert werden</translation>
    </message>
</context>
<context>
    <name>ChartOutput</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the chart</source>
        <translation>Das Diagramm drucken</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the chart to the clipboard</source>
        <translation>Das Diagramm in die Zwischenablage kopieren</translation>
    </message>
</context>
<context>
    <name>ClaimCellView</name>
    <message>
        <source>Submitted</source>
        <translation>Eingereicht</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Bezahlt</translation>
    </message>
</context>
<context>
    <name>CommLogWindowController</name>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
</context>
<context>
    <name>ComprehensiveReportPrintView</name>
    <message>
        <source>Description: </source>
        <translation>Beschreibung: </translation>
    </message>
    <message>
        <source>Location: </source>
        <translation>Ort: </translation>
    </message>
    <message>
        <source>Room: </source>
        <translation>Raum: </translation>
    </message>
    <message>
        <source>Collection: </source>
        <translation>Sammlung: </translation>
    </message>
    <message>
        <source>Quantity: </source>
        <translation>Anzahl: </translation>
    </message>
    <message>
        <source>Serial number: </source>
        <translation>Seriennummer: </translation>
    </message>
    <message>
        <source>Year made: </source>
        <translation>Baujahr: </translation>
    </message>
    <message>
        <source>Condition: </source>
        <translation>Zustand: </translation>
    </message>
    <message>
        <source>Purchase date: </source>
        <translation>Kaufdatum: </translation>
    </message>
    <message>
        <source>Make: </source>
        <translation>Hersteller: </translation>
    </message>
    <message>
        <source>Purchased from: </source>
        <translation>Gekauft bei: </translation>
    </message>
    <message>
        <source>Model: </source>
        <translation>Modell: </translation>
    </message>
    <message>
        <source>Replacement value: </source>
        <translation>Wiederbeschaffungswert: </translation>
    </message>
    <message>
        <source>Purchase price: </source>
        <translation>Kaufpreis: </translation>
    </message>
    <message>
        <source>Current value: </source>
        <translation>Aktueller Wert: </translation>
    </message>
    <message>
        <source>Additional notes: </source>
        <translation>Weitere Notizen: </translation>
    </message>
    <message>
        <source>Heir: </source>
        <translation>Erbe: </translation>
    </message>
    <message>
        <source>Tags: </source>
        <translation>Schlagwörter: </translation>
    </message>
    <message>
        <source>Warranty issuer: </source>
        <translation>Garantiegeber: </translation>
    </message>
    <message>
        <source>Warranty contract: </source>
        <translation>Garantievertrag: </translation>
    </message>
    <message numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n Monat</numerusform>
            <numerusform>%n Monate</numerusform>
        </translation>
    </message>
    <message>
        <source>Warranty term: </source>
        <translation>Garantiedauer: </translation>
    </message>
    <message>
        <source>Property address: </source>
        <translation>Anschrift des Objekts: </translation>
    </message>
    <message>
        <source>Lot area: </source>
        <translation>Grundstücksfläche: </translation>
    </message>
    <message>
        <source>Floor area: </source>
        <translation>Wohnfläche: </translation>
    </message>
    <message>
        <source>Zillow URL: </source>
        <translation>Zillow-Adresse: </translation>
    </message>
    <message>
        <source>Property manager: </source>
        <translation>Hausverwaltung: </translation>
    </message>
</context>
<context>
    <name>ConfirmationVC</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ContactPhoto</name>
    <message>
        <source>The photo cannot be stored: TIFF image support is not installed (qt6-image-formats-plugins).</source>
        <translation>Das Foto kann nicht gespeichert werden: Die TIFF-Unterstützung ist nicht installiert (qt6-image-formats-plugins).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is larger than 16 MB and cannot be a contact&apos;s photo.</source>
        <translation>„%1“ ist größer als 16 MB und kann nicht das Foto eines Kontakts sein.</translation>
    </message>
</context>
<context>
    <name>ContactsVC</name>
    <message>
        <source>Confirm deleting selected contact</source>
        <translation>Löschen des ausgewählten Kontakts bestätigen</translation>
    </message>
    <message>
        <source>Please confirm that you want to delete the selected contacts. Deleting this record will remove it from all assigned items!</source>
        <translation>Bitte bestätigen Sie, dass Sie die ausgewählten Kontakte löschen möchten. Dabei wird der Kontakt von allen zugewiesenen Gegenständen entfernt!</translation>
    </message>
    <message>
        <source>Sort by item name</source>
        <translation>Nach Gegenstandsnamen sortieren</translation>
    </message>
    <message>
        <source>Heirs</source>
        <translation>Erben</translation>
    </message>
    <message>
        <source>Loaned items</source>
        <translation>Verliehene Gegenstände</translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Bearbeiten ...</translation>
    </message>
    <message>
        <source>Show in Inventory</source>
        <translation>Im Inventar anzeigen</translation>
    </message>
    <message numerus="yes">
        <source>The contact is the heir of %Ln item(s), which will then have no heir.</source>
        <translation>
            <numerusform>Der Kontakt ist Erbe von %Ln Gegenstand, der dann keinen Erben mehr hat.</numerusform>
            <numerusform>Der Kontakt ist Erbe von %Ln Gegenständen, die dann keinen Erben mehr haben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln open loan(s) to the contact keep its name as the borrower.</source>
        <translation>
            <numerusform>%Ln offene Ausleihe an den Kontakt behält seinen Namen als Entleiher.</numerusform>
            <numerusform>%Ln offene Ausleihen an den Kontakt behalten seinen Namen als Entleiher.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CsvFieldNames</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Year built</source>
        <translation>Baujahr</translation>
    </message>
    <message>
        <source>Make</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Warranty issuer</source>
        <translation>Garantiegeber</translation>
    </message>
    <message>
        <source>Warranty contract</source>
        <translation>Garantievertrag</translation>
    </message>
    <message>
        <source>Warranty term</source>
        <translation>Garantiedauer</translation>
    </message>
    <message>
        <source>Purchased from</source>
        <translation>Gekauft bei</translation>
    </message>
    <message>
        <source>Purchase date</source>
        <translation>Kaufdatum</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Replacement cost</source>
        <translation>Wiederbeschaffungskosten</translation>
    </message>
    <message>
        <source>Property address</source>
        <translation>Adresse der Immobilie</translation>
    </message>
    <message>
        <source>Property manager</source>
        <translation>Hausverwaltung</translation>
    </message>
    <message>
        <source>Floor area</source>
        <translation>Wohnfläche</translation>
    </message>
    <message>
        <source>Lot area</source>
        <translation>Grundstücksfläche</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>Heir</source>
        <translation>Erbe</translation>
    </message>
    <message>
        <source>Image name</source>
        <translation>Bildname</translation>
    </message>
    <message>
        <source>Tag %1</source>
        <translation>Schlagwort %1</translation>
    </message>
    <message>
        <source>Custom field %1</source>
        <translation>Eigenes Feld %1</translation>
    </message>
</context>
<context>
    <name>CsvLeftOutLines</name>
    <message>
        <source>1 field beyond the columns of the title line was not imported.</source>
        <translation>1 Feld jenseits der Spalten der Titelzeile wurde nicht importiert.</translation>
    </message>
    <message>
        <source>%1 fields beyond the columns of the title line were not imported.</source>
        <translation>%1 Felder jenseits der Spalten der Titelzeile wurden nicht importiert.</translation>
    </message>
    <message>
        <source>1 line without a name was skipped.</source>
        <translation>1 Zeile ohne Namen wurde übersprungen.</translation>
    </message>
    <message>
        <source>%1 lines without a name were skipped.</source>
        <translation>%1 Zeilen ohne Namen wurden übersprungen.</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>1 value was left out; the column is not imported.</source>
        <translation>1 Wert wurde ausgelassen; die Spalte wird nicht importiert.</translation>
    </message>
    <message>
        <source>%1 values were left out; the column is not imported.</source>
        <translation>%1 Werte wurden ausgelassen; die Spalte wird nicht importiert.</translation>
    </message>
    <message>
        <source>1 value was left out; an earlier column fills its field.</source>
        <translation>1 Wert wurde ausgelassen; eine frühere Spalte füllt sein Feld.</translation>
    </message>
    <message>
        <source>%1 values were left out; an earlier column fills their field.</source>
        <translation>%1 Werte wurden ausgelassen; eine frühere Spalte füllt ihr Feld.</translation>
    </message>
    <message>
        <source>1 image name was left out; no image folder was chosen.</source>
        <translation>1 Bildname wurde ausgelassen; es wurde kein Bilderordner gewählt.</translation>
    </message>
    <message>
        <source>%1 image names were left out; no image folder was chosen.</source>
        <translation>%1 Bildnamen wurden ausgelassen; es wurde kein Bilderordner gewählt.</translation>
    </message>
    <message>
        <source>1 number could not be read and was left empty (&quot;%1&quot;).</source>
        <translation>1 Zahl konnte nicht gelesen werden und blieb leer („%1“).</translation>
    </message>
    <message>
        <source>%1 numbers could not be read and were left empty (such as &quot;%2&quot;).</source>
        <translation>%1 Zahlen konnten nicht gelesen werden und blieben leer (etwa „%2“).</translation>
    </message>
    <message>
        <source>1 amount could not be read and was left empty (&quot;%1&quot;).</source>
        <translation>1 Betrag konnte nicht gelesen werden und blieb leer („%1“).</translation>
    </message>
    <message>
        <source>%1 amounts could not be read and were left empty (such as &quot;%2&quot;).</source>
        <translation>%1 Beträge konnten nicht gelesen werden und blieben leer (etwa „%2“).</translation>
    </message>
    <message>
        <source>1 date could not be read with the pattern %1 and was left empty (&quot;%2&quot;).</source>
        <translation>1 Datum konnte mit dem Muster %1 nicht gelesen werden und blieb leer („%2“).</translation>
    </message>
    <message>
        <source>%1 dates could not be read with the pattern %2 and were left empty (such as &quot;%3&quot;).</source>
        <translation>%1 Daten konnten mit dem Muster %2 nicht gelesen werden und blieben leer (etwa „%3“).</translation>
    </message>
    <message>
        <source>1 date lies outside the years 1 to 9999 and was left empty (&quot;%1&quot;).</source>
        <translation>1 Datum liegt außerhalb der Jahre 1 bis 9999 und blieb leer („%1“).</translation>
    </message>
    <message>
        <source>%1 dates lie outside the years 1 to 9999 and were left empty (such as &quot;%2&quot;).</source>
        <translation>%1 Daten liegen außerhalb der Jahre 1 bis 9999 und blieben leer (etwa „%2“).</translation>
    </message>
    <message>
        <source>1 number with a fraction was cut to its whole part (&quot;%1&quot;).</source>
        <translation>1 Zahl mit Nachkommastellen wurde auf ihren ganzzahligen Teil gekürzt („%1“).</translation>
    </message>
    <message>
        <source>%1 numbers with a fraction were cut to their whole part (such as &quot;%2&quot;).</source>
        <translation>%1 Zahlen mit Nachkommastellen wurden auf ihren ganzzahligen Teil gekürzt (etwa „%2“).</translation>
    </message>
    <message>
        <source>1 date was read from its first ten characters and the rest was left out (&quot;%1&quot;).</source>
        <translation>1 Datum wurde aus seinen ersten zehn Zeichen gelesen, der Rest wurde ausgelassen („%1“).</translation>
    </message>
    <message>
        <source>%1 dates were read from their first ten characters and the rest was left out (such as &quot;%2&quot;).</source>
        <translation>%1 Daten wurden aus ihren ersten zehn Zeichen gelesen, der Rest wurde ausgelassen (etwa „%2“).</translation>
    </message>
    <message>
        <source>1 amount (&quot;%1&quot;)</source>
        <translation>1 Betrag („%1“)</translation>
    </message>
    <message>
        <source>%1 amounts (such as &quot;%2&quot;)</source>
        <translation>%1 Beträge (etwa „%2“)</translation>
    </message>
    <message>
        <source>1 amount of the file cannot be read.</source>
        <translation>1 Betrag der Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 amounts of the file cannot be read.</source>
        <translation>%1 Beträge der Datei können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Their items would be imported without them. Cancel to import nothing, for instance to save the file again with amounts as this computer writes them.</source>
        <translation>Ihre Gegenstände würden ohne sie importiert. „Abbrechen“ importiert nichts, etwa um die Datei erneut mit Beträgen zu speichern, wie dieser Computer sie schreibt.</translation>
    </message>
    <message>
        <source>1 amount reads otherwise with a decimal point than with a decimal comma and was left empty (&quot;%1&quot;).</source>
        <translation>1 Betrag liest sich mit Dezimalpunkt anders als mit Dezimalkomma und blieb leer („%1“).</translation>
    </message>
    <message>
        <source>%1 amounts read otherwise with a decimal point than with a decimal comma and were left empty (such as &quot;%2&quot;).</source>
        <translation>%1 Beträge lesen sich mit Dezimalpunkt anders als mit Dezimalkomma und blieben leer (etwa „%2“).</translation>
    </message>
    <message>
        <source>1 amount of the file can be read two ways.</source>
        <translation>1 Betrag der Datei lässt sich auf zwei Arten lesen.</translation>
    </message>
    <message>
        <source>%1 amounts of the file can be read two ways.</source>
        <translation>%1 Beträge der Datei lassen sich auf zwei Arten lesen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 where the file writes a decimal point and %3 where it writes a decimal comma.</source>
        <translation>„%1“ ist %2, wenn die Datei einen Dezimalpunkt schreibt, und %3, wenn sie ein Dezimalkomma schreibt.</translation>
    </message>
    <message>
        <source>Which does the file write? Cancel to import nothing.</source>
        <translation>Was schreibt die Datei? „Abbrechen“ importiert nichts.</translation>
    </message>
</context>
<context>
    <name>CsvParser</name>
    <message>
        <source>Line %1: a value opens with a double quote that is never closed.</source>
        <translation>Zeile %1: Ein Wert beginnt mit einem doppelten Anführungszeichen, das nie geschlossen wird.</translation>
    </message>
    <message>
        <source>Line %1: text follows the closing double quote of a value. Inside a value in double quotes, a double quote is written twice.</source>
        <translation>Zeile %1: Auf das schließende doppelte Anführungszeichen eines Wertes folgt weiterer Text. In einem Wert in doppelten Anführungszeichen wird ein doppeltes Anführungszeichen zweimal geschrieben.</translation>
    </message>
    <message>
        <source>Line %1: there is not enough memory to read the file.</source>
        <translation>Zeile %1: Der Speicher reicht nicht aus, um die Datei zu lesen.</translation>
    </message>
</context>
<context>
    <name>DashboardContentViewController</name>
    <message>
        <source>Making report ...</source>
        <translation>Bericht wird erstellt ...</translation>
    </message>
</context>
<context>
    <name>DashboardController2</name>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Refresh the dashboard</source>
        <translation>Übersicht aktualisieren</translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Bearbeiten ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Monthly Values</source>
        <translation>Monatswerte</translation>
    </message>
    <message>
        <source>Value History</source>
        <translation>Wertverlauf</translation>
    </message>
    <message>
        <source>Upcoming Events</source>
        <translation>Anstehende Termine</translation>
    </message>
    <message>
        <source>Expiring Warranties</source>
        <translation>Ablaufende Garantien</translation>
    </message>
    <message>
        <source>Expiring Policies</source>
        <translation>Ablaufende Policen</translation>
    </message>
    <message>
        <source>Open Loans</source>
        <translation>Offene Verleihe</translation>
    </message>
    <message>
        <source>Add a new value record</source>
        <translation>Einen neuen Werteintrag hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected value record</source>
        <translation>Ausgewählten Werteintrag bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected value record</source>
        <translation>Ausgewählten Werteintrag löschen</translation>
    </message>
    <message>
        <source>Edit selected event entry</source>
        <translation>Ausgewähltes Ereignis bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected event entry</source>
        <translation>Ausgewähltes Ereignis löschen</translation>
    </message>
    <message>
        <source>Edit selected insurance policy</source>
        <translation>Ausgewählte Versicherungspolice bearbeiten</translation>
    </message>
    <message numerus="yes">
        <source>%1 (for %Ln item(s))</source>
        <translation>
            <numerusform>%1 (für %Ln Gegenstand)</numerusform>
            <numerusform>%1 (für %Ln Gegenstände)</numerusform>
        </translation>
    </message>
    <message>
        <source>Hide acknowledged events</source>
        <translation>Bestätigte Termine ausblenden</translation>
    </message>
    <message>
        <source>Ending within</source>
        <translation>Ablauf innerhalb von</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tagen</translation>
    </message>
    <message>
        <source>Hide expired policies</source>
        <translation>Abgelaufene Policen ausblenden</translation>
    </message>
    <message>
        <source>Overdue loans only</source>
        <translation>Nur überfällige Verleihe</translation>
    </message>
    <message>
        <source>Edit Event ...</source>
        <translation>Termin bearbeiten ...</translation>
    </message>
    <message>
        <source>Delete Event</source>
        <translation>Termin löschen</translation>
    </message>
    <message>
        <source>Edit Policy ...</source>
        <translation>Police bearbeiten ...</translation>
    </message>
    <message>
        <source>Mark as Returned</source>
        <translation>Als zurückgegeben markieren</translation>
    </message>
    <message>
        <source>Edit Item ...</source>
        <translation>Gegenstand bearbeiten ...</translation>
    </message>
    <message>
        <source>Jump to Item</source>
        <translation>Zum Gegenstand springen</translation>
    </message>
</context>
<context>
    <name>DashboardWelcomeView</name>
    <message>
        <source>Welcome to your dashboard</source>
        <translation>Willkommen in Ihrer Übersicht</translation>
    </message>
    <message>
        <source>Here you see what your inventory is worth today and how its value has changed month by month, with the events, warranties, insurance policies and loans that need your attention.</source>
        <translation>Hier sehen Sie, was Ihr Inventar heute wert ist und wie sich sein Wert Monat für Monat verändert hat, mit den Ereignissen, Garantien, Versicherungspolicen und Ausleihen, die Ihre Aufmerksamkeit brauchen.</translation>
    </message>
    <message>
        <source>Show at start</source>
        <translation>Beim Start anzeigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>DesktopLinks</name>
    <message>
        <source>No program could open the link.</source>
        <translation>Kein Programm konnte den Link öffnen.</translation>
    </message>
    <message>
        <source>Open this address in your web browser:
%1</source>
        <translation>Öffnen Sie diese Adresse in Ihrem Webbrowser:
%1</translation>
    </message>
    <message>
        <source>No mail program could start the message.</source>
        <translation>Kein E-Mail-Programm konnte die Nachricht anlegen.</translation>
    </message>
    <message>
        <source>Write your message in your mail program to:
%1</source>
        <translation>Schreiben Sie Ihre Nachricht in Ihrem E-Mail-Programm an:
%1</translation>
    </message>
    <message>
        <source>No file manager could show the folder.</source>
        <translation>Kein Dateimanager konnte den Ordner zeigen.</translation>
    </message>
    <message>
        <source>Open this folder in your file manager:
%1</source>
        <translation>Öffnen Sie diesen Ordner in Ihrem Dateimanager:
%1</translation>
    </message>
    <message>
        <source>Attach this file to a message in your mail program:
%1</source>
        <translation>Hängen Sie diese Datei in Ihrem E-Mail-Programm an eine Nachricht an:
%1</translation>
    </message>
</context>
<context>
    <name>DetailedReportFrame</name>
    <message>
        <source>Applied filters</source>
        <translation>Angewandte Filter</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>DocumentAttach</name>
    <message>
        <source>&quot;%1&quot; cannot be attached: %2</source>
        <translation>„%1“ kann nicht angehängt werden: %2</translation>
    </message>
    <message>
        <source>the record to attach to is no longer in the inventory</source>
        <translation>der Eintrag, an den angehängt werden soll, ist nicht mehr im Inventar</translation>
    </message>
    <message>
        <source>The picture</source>
        <translation>Das Bild</translation>
    </message>
    <message>
        <source>The document</source>
        <translation>Das Dokument</translation>
    </message>
    <message>
        <source>the inventory folder &quot;%1&quot; cannot be made</source>
        <translation>der Inventarordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the document&apos;s ID cannot name a file in the inventory folder</source>
        <translation>die ID des Dokuments kann keine Datei im Inventarordner benennen</translation>
    </message>
    <message>
        <source>there is no new file</source>
        <translation>es gibt keine neue Datei</translation>
    </message>
    <message>
        <source>there is no file to attach</source>
        <translation>es gibt keine Datei zum Anhängen</translation>
    </message>
    <message>
        <source>there is no picture</source>
        <translation>es gibt kein Bild</translation>
    </message>
    <message>
        <source>the file cannot be found</source>
        <translation>die Datei ist nicht zu finden</translation>
    </message>
    <message>
        <source>it is a folder; only files can be attached</source>
        <translation>es ist ein Ordner; nur Dateien können angehängt werden</translation>
    </message>
    <message>
        <source>it is not a regular file; only files can be attached</source>
        <translation>es ist keine gewöhnliche Datei; nur Dateien können angehängt werden</translation>
    </message>
    <message>
        <source>another file is stored as &quot;%1&quot;</source>
        <translation>unter „%1“ ist schon eine andere Datei gespeichert</translation>
    </message>
    <message>
        <source>it would lie outside the inventory folder</source>
        <translation>sie läge außerhalb des Inventarordners</translation>
    </message>
    <message>
        <source>The thumbnail of &quot;%1&quot; could not be written: %2</source>
        <translation>Das Vorschaubild von „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>DocumentDetailArea</name>
    <message>
        <source>No preview</source>
        <translation>Keine Vorschau</translation>
    </message>
    <message>
        <source>Main document</source>
        <translation>Hauptdokument</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Bearbeiten...</translation>
    </message>
    <message>
        <source>From Camera...</source>
        <translation>Kamera...</translation>
    </message>
    <message>
        <source>From File...</source>
        <translation>Datei...</translation>
    </message>
    <message>
        <source>Show the file in its folder</source>
        <translation>Die Datei in ihrem Ordner zeigen</translation>
    </message>
    <message>
        <source>Open the file in its application</source>
        <translation>Die Datei mit ihrer Anwendung öffnen</translation>
    </message>
    <message>
        <source>Remove the document&apos;s file</source>
        <translation>Die Datei des Dokuments entfernen</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>Replace:</source>
        <translation>Ersetzen:</translation>
    </message>
    <message>
        <source>Loading preview...</source>
        <translation>Vorschau wird geladen...</translation>
    </message>
</context>
<context>
    <name>DocumentEditCtl</name>
    <message>
        <source>Drop a new file here</source>
        <translation>Neue Datei hier ablegen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Add a new document</source>
        <translation>Neues Dokument hinzufügen</translation>
    </message>
    <message>
        <source>Edit document</source>
        <translation>Dokument bearbeiten</translation>
    </message>
    <message>
        <source>A document name cannot be empty!</source>
        <translation>Der Name eines Dokuments darf nicht leer sein!</translation>
    </message>
    <message>
        <source>The file of this document could not be kept while it is replaced: %1</source>
        <translation>Die Datei dieses Dokuments konnte beim Ersetzen nicht beibehalten werden: %1</translation>
    </message>
</context>
<context>
    <name>DocumentFields</name>
    <message>
        <source>Choose the date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <source>ERROR: %1 is not a valid date!</source>
        <translation>FEHLER: „%1“ ist kein gültiges Datum!</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Receipt</source>
        <translation>Beleg</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
</context>
<context>
    <name>DragDropImageView</name>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
</context>
<context>
    <name>EditAssetCategoryViewController</name>
    <message>
        <source>Choose a date</source>
        <translation>Datum wählen</translation>
    </message>
    <message>
        <source>(unit price)</source>
        <translation>(Stückpreis)</translation>
    </message>
    <message>
        <source>(total)</source>
        <translation>(gesamt)</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Name of the item</source>
        <translation>Name des Gegenstands</translation>
    </message>
    <message>
        <source>Archived</source>
        <translation>Archiviert</translation>
    </message>
    <message>
        <source>Flagged</source>
        <translation>Markiert</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Tags:</source>
        <translation>Schlagwörter:</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Purchase</source>
        <translation>Kauf</translation>
    </message>
    <message>
        <source>Warranty</source>
        <translation>Garantie</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Immobilie</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene Felder</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Make:</source>
        <translation>Hersteller:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Modell:</translation>
    </message>
    <message>
        <source>Condition:</source>
        <translation>Zustand:</translation>
    </message>
    <message>
        <source>Year made:</source>
        <translation>Baujahr:</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>Weight:</source>
        <translation>Gewicht:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Standort:</translation>
    </message>
    <message>
        <source>Room:</source>
        <translation>Raum:</translation>
    </message>
    <message>
        <source>Collection:</source>
        <translation>Sammlung:</translation>
    </message>
    <message>
        <source>Heir:</source>
        <translation>Erbe:</translation>
    </message>
    <message>
        <source>Track values</source>
        <translation>Wert verfolgen</translation>
    </message>
    <message>
        <source>Depreciable</source>
        <translation>Abschreibbar</translation>
    </message>
    <message>
        <source>Depreciation rate (%):</source>
        <translation>Abschreibungssatz (%):</translation>
    </message>
    <message>
        <source>Purchase date:</source>
        <translation>Kaufdatum:</translation>
    </message>
    <message>
        <source>Purchased from:</source>
        <translation>Gekauft bei:</translation>
    </message>
    <message>
        <source>Purchase price:</source>
        <translation>Kaufpreis:</translation>
    </message>
    <message>
        <source>Replacement cost:</source>
        <translation>Wiederbeschaffungskosten:</translation>
    </message>
    <message>
        <source>Insurance:</source>
        <translation>Versicherung:</translation>
    </message>
    <message>
        <source>Created:</source>
        <translation>Erstellt:</translation>
    </message>
    <message>
        <source>Issuer:</source>
        <translation>Garantiegeber:</translation>
    </message>
    <message>
        <source>Contract:</source>
        <translation>Vertrag:</translation>
    </message>
    <message>
        <source>Term (months):</source>
        <translation>Laufzeit (Monate):</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Zillow ID:</source>
        <translation>Zillow-ID:</translation>
    </message>
    <message>
        <source>Zillow URL:</source>
        <translation>Zillow-URL:</translation>
    </message>
    <message>
        <source>Property manager:</source>
        <translation>Hausverwaltung:</translation>
    </message>
    <message>
        <source>Floor area:</source>
        <translation>Wohnfläche:</translation>
    </message>
    <message>
        <source>Lot area:</source>
        <translation>Grundstücksfläche:</translation>
    </message>
    <message>
        <source>Assign</source>
        <translation>Zuordnen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Assigned documents</source>
        <translation>Zugeordnete Dokumente</translation>
    </message>
    <message>
        <source>Available documents</source>
        <translation>Verfügbare Dokumente</translation>
    </message>
    <message>
        <source> - location undefined -</source>
        <translation> - kein Standort -</translation>
    </message>
    <message>
        <source> - insurance undefined -</source>
        <translation> - keine Versicherung -</translation>
    </message>
    <message>
        <source>%1 - %2 (%3)</source>
        <translation>%1 - %2 (%3)</translation>
    </message>
    <message>
        <source> - room undefined -</source>
        <translation> - kein Raum -</translation>
    </message>
    <message>
        <source> - heir undefined -</source>
        <translation> - kein Erbe -</translation>
    </message>
    <message>
        <source> - collection undefined -</source>
        <translation> - keine Sammlung -</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Ausgezeichnet</translation>
    </message>
    <message>
        <source>Very good</source>
        <translation>Sehr gut</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>Befriedigend</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Schlecht</translation>
    </message>
    <message>
        <source>Add a new Inventory Item</source>
        <translation>Neuen Inventargegenstand hinzufügen</translation>
    </message>
    <message>
        <source>Edit Inventory Item</source>
        <translation>Inventargegenstand bearbeiten</translation>
    </message>
    <message>
        <source>ERROR: Inventory item&apos;s name cannot be empty!</source>
        <translation>FEHLER: Der Name des Inventargegenstands darf nicht leer sein!</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>Year made</source>
        <translation>Baujahr</translation>
    </message>
    <message>
        <source>Warranty term</source>
        <translation>Garantiedauer</translation>
    </message>
    <message>
        <source>Custom field A</source>
        <translation>Eigenes Feld A</translation>
    </message>
    <message>
        <source>Custom field B</source>
        <translation>Eigenes Feld B</translation>
    </message>
    <message>
        <source>Depreciation rate</source>
        <translation>Abschreibungssatz</translation>
    </message>
    <message>
        <source>ERROR: %1 is not a valid number!</source>
        <translation>FEHLER: Das Feld „%1“ enthält keine gültige Zahl!</translation>
    </message>
    <message>
        <source>ERROR: %1 is not a valid amount!</source>
        <translation>FEHLER: Das Feld „%1“ enthält keinen gültigen Betrag!</translation>
    </message>
    <message>
        <source>Purchase price</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Replacement cost</source>
        <translation>Wiederbeschaffungskosten</translation>
    </message>
    <message>
        <source>ERROR: %1 is not a valid date!</source>
        <translation>FEHLER: Das Feld „%1“ enthält kein gültiges Datum!</translation>
    </message>
    <message>
        <source>Purchase date</source>
        <translation>Kaufdatum</translation>
    </message>
    <message>
        <source>Creation date</source>
        <translation>Erstellungsdatum</translation>
    </message>
</context>
<context>
    <name>EditClaimCtl</name>
    <message>
        <source>Select...</source>
        <translation>Auswählen...</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Policy number:</source>
        <translation>Policennummer:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Claimed amount:</source>
        <translation>Geforderter Betrag:</translation>
    </message>
    <message>
        <source>Paid amount:</source>
        <translation>Gezahlter Betrag:</translation>
    </message>
    <message>
        <source>Add a new claim entry</source>
        <translation>Neuen Schadensfall hinzufügen</translation>
    </message>
    <message>
        <source>Edit claim entry</source>
        <translation>Schadensfall bearbeiten</translation>
    </message>
    <message>
        <source>Select a policy</source>
        <translation>Police auswählen</translation>
    </message>
    <message>
        <source>Claim title and policy cannot be empty!</source>
        <translation>Titel des Schadensfalls und Police dürfen nicht leer sein!</translation>
    </message>
    <message>
        <source>Claimed amount</source>
        <translation>Geforderter Betrag</translation>
    </message>
    <message>
        <source>Paid amount</source>
        <translation>Gezahlter Betrag</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No policy covers this location yet. Add one on the location&apos;s Insurance Policies tab under Property Locations.</source>
        <translation>Noch keine Police deckt diesen Ort. Fügen Sie eine auf dem Reiter „Versicherungspolicen“ des Orts unter „Standorte“ hinzu.</translation>
    </message>
    <message>
        <source>No policy covers this item yet. Add one on the item&apos;s Insurance tab, or on its location&apos;s Insurance Policies tab under Property Locations.</source>
        <translation>Noch keine Police deckt diesen Gegenstand. Fügen Sie eine auf dem Reiter „Policen“ des Gegenstands hinzu oder auf dem Reiter „Versicherungspolicen“ seines Orts unter „Standorte“.</translation>
    </message>
    <message>
        <source>Insured amount: %1</source>
        <translation>Versicherungssumme: %1</translation>
    </message>
</context>
<context>
    <name>EditContact</name>
    <message>
        <source>Click to pick a photo, or drop one here</source>
        <translation>Klicken Sie, um ein Foto zu wählen, oder legen Sie eines hier ab</translation>
    </message>
    <message>
        <source>Remove Photo</source>
        <translation>Foto entfernen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Search the address book</source>
        <translation>Adressbuchsuche</translation>
    </message>
    <message>
        <source>Address Book ...</source>
        <translation>Adressbuch ...</translation>
    </message>
    <message>
        <source>Choose the vCard file to search</source>
        <translation>Die zu durchsuchende vCard-Datei wählen</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Fill the form from the selected entry</source>
        <translation>Das Formular mit dem ausgewählten Eintrag füllen</translation>
    </message>
    <message>
        <source>Add a new contact</source>
        <translation>Neuen Kontakt hinzufügen</translation>
    </message>
    <message>
        <source>Edit contact</source>
        <translation>Kontakt bearbeiten</translation>
    </message>
    <message>
        <source>Select a photo</source>
        <translation>Foto auswählen</translation>
    </message>
    <message>
        <source>Choose the address book</source>
        <translation>Adressbuch wählen</translation>
    </message>
    <message>
        <source>A contact name cannot be empty!</source>
        <translation>Der Name eines Kontakts darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A contact with the same name already exists!</source>
        <translation>Ein Kontakt mit diesem Namen existiert bereits!</translation>
    </message>
    <message>
        <source>The photo of &quot;%1&quot; in the address book cannot be read; the rest was transferred.</source>
        <translation>Das Foto von „%1“ im Adressbuch kann nicht gelesen werden; alles andere wurde übernommen.</translation>
    </message>
</context>
<context>
    <name>EditEventsCtl</name>
    <message>
        <source>Repeats</source>
        <translation>Wiederholt sich</translation>
    </message>
    <message>
        <source>monthly</source>
        <translation>monatlich</translation>
    </message>
    <message>
        <source>yearly</source>
        <translation>jährlich</translation>
    </message>
    <message>
        <source>every six months</source>
        <translation>alle sechs Monate</translation>
    </message>
    <message>
        <source>every three months</source>
        <translation>alle drei Monate</translation>
    </message>
    <message>
        <source>Remind me</source>
        <translation>Erinnern</translation>
    </message>
    <message>
        <source>at</source>
        <translation>um</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Add a new event entry</source>
        <translation>Neues Ereignis hinzufügen</translation>
    </message>
    <message>
        <source>Edit event entry</source>
        <translation>Termin bearbeiten</translation>
    </message>
    <message>
        <source>Event name cannot be empty!</source>
        <translation>Der Name des Termins darf nicht leer sein!</translation>
    </message>
</context>
<context>
    <name>EditFileInfoVC</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>Edit Inventory File Info</source>
        <translation>Angaben zur Inventardatei bearbeiten</translation>
    </message>
    <message>
        <source>New Inventory File Info</source>
        <translation>Angaben zur neuen Inventardatei</translation>
    </message>
    <message>
        <source>Name field cannot be empty</source>
        <translation>Das Namensfeld darf nicht leer sein</translation>
    </message>
    <message>
        <source>Name already taken</source>
        <translation>Name bereits vergeben</translation>
    </message>
    <message>
        <source>A file called %1 already exists!</source>
        <translation>Eine Datei namens %1 existiert bereits!</translation>
    </message>
    <message>
        <source>Error loading a template inventory file!</source>
        <translation>Fehler beim Laden einer Vorlage-Inventardatei!</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be created: %2</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>EditInsuranceCtl</name>
    <message>
        <source>Company:</source>
        <translation>Gesellschaft:</translation>
    </message>
    <message>
        <source>Policy number:</source>
        <translation>Policennummer:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Contact:</source>
        <translation>Kontakt:</translation>
    </message>
    <message>
        <source>Web:</source>
        <translation>Web:</translation>
    </message>
    <message>
        <source>Valid from:</source>
        <translation>Gültig ab:</translation>
    </message>
    <message>
        <source>Valid to:</source>
        <translation>Gültig bis:</translation>
    </message>
    <message>
        <source>Insured amount:</source>
        <translation>Versicherungssumme:</translation>
    </message>
    <message>
        <source>Liability:</source>
        <translation>Haftung:</translation>
    </message>
    <message>
        <source>Deductible:</source>
        <translation>Selbstbeteiligung:</translation>
    </message>
    <message>
        <source>Premium:</source>
        <translation>Prämie:</translation>
    </message>
    <message>
        <source>Add a new insurance entry</source>
        <translation>Neue Versicherung hinzufügen</translation>
    </message>
    <message>
        <source>Edit insurance entry</source>
        <translation>Versicherung bearbeiten</translation>
    </message>
    <message>
        <source>Insurance company and policy cannot be empty!</source>
        <translation>Versicherungsgesellschaft und Police dürfen nicht leer sein!</translation>
    </message>
    <message>
        <source>Insured amount</source>
        <translation>Versicherungssumme</translation>
    </message>
    <message>
        <source>Liability</source>
        <translation>Haftung</translation>
    </message>
    <message>
        <source>Deductible</source>
        <translation>Selbstbeteiligung</translation>
    </message>
    <message>
        <source>Premium</source>
        <translation>Prämie</translation>
    </message>
</context>
<context>
    <name>EditJournalCtl</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Betrag:</translation>
    </message>
    <message>
        <source>Add a new journal entry</source>
        <translation>Neuen Journaleintrag hinzufügen</translation>
    </message>
    <message>
        <source>Edit journal entry</source>
        <translation>Journaleintrag bearbeiten</translation>
    </message>
    <message>
        <source>Journal entry cannot be empty!</source>
        <translation>Der Journaleintrag darf nicht leer sein!</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
</context>
<context>
    <name>EditLoanCtl</name>
    <message>
        <source>Select the borrower</source>
        <translation>Entleiher auswählen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Return by:</source>
        <translation>Rückgabe bis:</translation>
    </message>
    <message>
        <source>Item returned</source>
        <translation>Gegenstand zurückgegeben</translation>
    </message>
    <message>
        <source>Borrower:</source>
        <translation>Entleiher:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notiz:</translation>
    </message>
    <message>
        <source>Loan date:</source>
        <translation>Verleihdatum:</translation>
    </message>
    <message>
        <source>Add a new loan record</source>
        <translation>Neue Ausleihe hinzufügen</translation>
    </message>
    <message>
        <source>Edit item&apos;s loan record</source>
        <translation>Verleih des Gegenstands bearbeiten</translation>
    </message>
    <message>
        <source>Loan record cannot be empty! Please choose the borrower.</source>
        <translation>Der Verleih darf nicht leer sein! Bitte wählen Sie den Entleiher.</translation>
    </message>
</context>
<context>
    <name>EstateListReport</name>
    <message>
        <source>(items with unspecified location)</source>
        <translation>(Gegenstände ohne Ort)</translation>
    </message>
    <message>
        <source>(room not specified)</source>
        <translation>(kein Raum angegeben)</translation>
    </message>
    <message>
        <source>No item has an heir yet. An item&apos;s heir is chosen in the item&apos;s editor.</source>
        <translation>Noch hat kein Gegenstand einen Erben. Den Erben eines Gegenstands wählen Sie beim Bearbeiten des Gegenstands.</translation>
    </message>
</context>
<context>
    <name>EstateReport</name>
    <message>
        <source>Address: %1</source>
        <translation>Adresse: %1</translation>
    </message>
    <message>
        <source>Phone:   %1</source>
        <translation>Telefon: %1</translation>
    </message>
    <message>
        <source>Email:   %1</source>
        <translation>E-Mail:  %1</translation>
    </message>
    <message>
        <source>Item list:</source>
        <translation>Gegenstandsliste:</translation>
    </message>
    <message>
        <source>Heir signature:</source>
        <translation>Unterschrift des Erben:</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Summe:</translation>
    </message>
    <message>
        <source>%1 is not the heir of any item.</source>
        <translation>%1 ist bei keinem Gegenstand als Erbe eingetragen.</translation>
    </message>
    <message>
        <source>No contact is the heir of an item yet. An item&apos;s heir is chosen in the item&apos;s editor.</source>
        <translation>Noch ist kein Kontakt Erbe eines Gegenstands. Den Erben eines Gegenstands wählen Sie beim Bearbeiten des Gegenstands.</translation>
    </message>
</context>
<context>
    <name>FileFolders</name>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>JSON files (*.json)</source>
        <translation>JSON-Dateien (*.json)</translation>
    </message>
    <message>
        <source>Zip archives (*.zip)</source>
        <translation>Zip-Archive (*.zip)</translation>
    </message>
    <message>
        <source>vCard files (*.vcf *.vcard)</source>
        <translation>vCard-Dateien (*.vcf *.vcard)</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.webp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.webp)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>FileManagerCellView</name>
    <message>
        <source>Primary inventory file. If you don&apos;t need to manage inventories of other people you don&apos;t need to create other inventory files.</source>
        <translation>Primäre Inventardatei. Wenn Sie keine Inventare anderer Personen verwalten, brauchen Sie keine weiteren Inventardateien.</translation>
    </message>
</context>
<context>
    <name>FileManagerVC</name>
    <message>
        <source>Put Back Earlier Data...</source>
        <translation>Frühere Daten zurückholen...</translation>
    </message>
    <message>
        <source>Put back the primary inventory&apos;s data from before the sample data was loaded</source>
        <translation>Die Daten des Hauptinventars von vor dem Laden der Beispieldaten zurückholen</translation>
    </message>
    <message>
        <source>Put back the primary inventory from before the sample data?</source>
        <translation>Das Hauptinventar von vor den Beispieldaten zurückholen?</translation>
    </message>
    <message numerus="yes">
        <source>The data kept on %1 in &quot;%2&quot;, with %Ln item(s), becomes the primary inventory again, and the primary inventory is opened. Records of your own that it holds now are kept beside it first.</source>
        <translation>
            <numerusform>Die am %1 in „%2“ aufbewahrten Daten mit %Ln Gegenstand werden wieder zum Hauptinventar, und das Hauptinventar wird geöffnet. Eigene Einträge, die es jetzt enthält, werden zuvor daneben aufbewahrt.</numerusform>
            <numerusform>Die am %1 in „%2“ aufbewahrten Daten mit %Ln Gegenständen werden wieder zum Hauptinventar, und das Hauptinventar wird geöffnet. Eigene Einträge, die es jetzt enthält, werden zuvor daneben aufbewahrt.</numerusform>
        </translation>
    </message>
    <message>
        <source>The earlier data could not be put back.</source>
        <translation>Die früheren Daten konnten nicht zurückgeholt werden.</translation>
    </message>
    <message numerus="yes">
        <source>The primary inventory holds its data from before the sample data again, with %Ln item(s).</source>
        <translation>
            <numerusform>Das Hauptinventar enthält wieder seine Daten von vor den Beispieldaten, mit %Ln Gegenstand.</numerusform>
            <numerusform>Das Hauptinventar enthält wieder seine Daten von vor den Beispieldaten, mit %Ln Gegenständen.</numerusform>
        </translation>
    </message>
    <message>
        <source>What it held until now was kept as &quot;%1&quot;.</source>
        <translation>Was es bis jetzt enthielt, wurde als „%1“ aufbewahrt.</translation>
    </message>
    <message>
        <source>Error deleting inventory file&apos;s folder</source>
        <translation>Fehler beim Löschen des Ordners der Inventardatei</translation>
    </message>
    <message>
        <source>Inventory Files</source>
        <translation>Inventardateien</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Confirm deleting selected record </source>
        <translation>Löschen des ausgewählten Eintrags bestätigen </translation>
    </message>
    <message>
        <source>Please confirm that you want to delete the selected inventory file!</source>
        <translation>Bitte bestätigen Sie, dass Sie die ausgewählte Inventardatei löschen möchten!</translation>
    </message>
    <message>
        <source>Delete selected inventory file (it cannot be the primary or current one)</source>
        <translation>Ausgewählte Inventardatei löschen (nicht die primäre oder die geöffnete)</translation>
    </message>
    <message>
        <source>Add a new inventory file</source>
        <translation>Eine neue Inventardatei hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected inventory file</source>
        <translation>Ausgewählte Inventardatei bearbeiten</translation>
    </message>
    <message>
        <source>Deleting ...</source>
        <translation>Wird gelöscht ...</translation>
    </message>
    <message>
        <source>The inventory folder doesn&apos;t exist but file record removed!</source>
        <translation>Der Inventarordner existiert nicht, der Eintrag der Datei wurde aber entfernt!</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Inventory file and all its data successfuly deleted!</source>
        <translation>Die Inventardatei und alle ihre Daten wurden gelöscht!</translation>
    </message>
    <message>
        <source>Error opening inventory file</source>
        <translation>Fehler beim Öffnen der Inventardatei</translation>
    </message>
    <message numerus="yes">
        <source>The sample&apos;s %Ln file(s) were removed.</source>
        <translation>
            <numerusform>Die %Ln Datei der Beispieldaten wurde entfernt.</numerusform>
            <numerusform>Die %Ln Dateien der Beispieldaten wurden entfernt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileModelStore</name>
    <message>
        <source>Unable to read the inventory list: %1</source>
        <translation>Die Inventarliste kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The inventory list is not valid JSON (%1 at offset %2).</source>
        <translation>Die Inventarliste ist kein gültiges JSON (%1 an Position %2).</translation>
    </message>
    <message>
        <source>The inventory list does not hold a JSON object.</source>
        <translation>Die Inventarliste enthält kein JSON-Objekt.</translation>
    </message>
    <message>
        <source>The inventory list names the folder &quot;%1&quot;, which is not a plain folder name; the primary inventory is opened instead.</source>
        <translation>Die Inventarliste nennt den Ordner „%1“, der kein einfacher Ordnername ist; stattdessen wird das Hauptinventar geöffnet.</translation>
    </message>
    <message>
        <source>The inventory list was changed by another program and cannot be read, so it was not overwritten: %1</source>
        <translation>Die Inventarliste wurde von einem anderen Programm geändert und kann nicht gelesen werden; sie wurde darum nicht überschrieben: %1</translation>
    </message>
</context>
<context>
    <name>FileSecretStore</name>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged.</source>
        <translation>„%1“ ist beschädigt.</translation>
    </message>
</context>
<context>
    <name>GenericImagePreviewVC</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>GenericSelectionVC</name>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>HeifImage</name>
    <message>
        <source>No HEIC encoder is available.</source>
        <translation>Es ist kein HEIC-Encoder verfügbar.</translation>
    </message>
    <message>
        <source>The picture cannot be converted for HEIC.</source>
        <translation>Das Bild kann nicht für HEIC umgewandelt werden.</translation>
    </message>
    <message>
        <source>There is no picture to write.</source>
        <translation>Es gibt kein Bild zum Schreiben.</translation>
    </message>
</context>
<context>
    <name>ImageBrowserVC</name>
    <message>
        <source>Drop a photo or document here</source>
        <translation>Foto oder Dokument hier ablegen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be attached: %2</source>
        <translation>„%1“ kann nicht angehängt werden: %2</translation>
    </message>
    <message>
        <source>Choose a photo or a file for the new document.</source>
        <translation>Wählen Sie ein Foto oder eine Datei für das neue Dokument.</translation>
    </message>
    <message>
        <source>Main photo</source>
        <translation>Hauptfoto</translation>
    </message>
    <message>
        <source>Purchase invoice</source>
        <translation>Kaufrechnung</translation>
    </message>
    <message>
        <source>Copy Log</source>
        <translation>Protokoll kopieren</translation>
    </message>
    <message>
        <source>Copies the steps of the last saves to the clipboard</source>
        <translation>Kopiert die Schritte der letzten Speichervorgänge in die Zwischenablage</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Webcam</source>
        <translation>Webcam</translation>
    </message>
    <message>
        <source>Edit document</source>
        <translation>Dokument bearbeiten</translation>
    </message>
    <message>
        <source>Add a new document</source>
        <translation>Neues Dokument hinzufügen</translation>
    </message>
    <message>
        <source>Error - Invalid image/document source</source>
        <translation>Fehler – ungültige Bild- oder Dokumentquelle</translation>
    </message>
    <message>
        <source>A source file cannot be successfully obtained from the file drop.</source>
        <translation>Aus den abgelegten Dateien lässt sich keine Quelldatei gewinnen.</translation>
    </message>
    <message>
        <source>Add a document</source>
        <translation>Dokument hinzufügen</translation>
    </message>
    <message>
        <source>A document name cannot be empty!</source>
        <translation>Der Name eines Dokuments darf nicht leer sein!</translation>
    </message>
    <message>
        <source>Don&apos;t use Photos library</source>
        <translation>Fotomediathek nicht verwenden</translation>
    </message>
    <message>
        <source>Thumbnail size</source>
        <translation>Miniaturbildgröße</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be read.</source>
        <translation>Der Ordner „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>To stop displaying this message, check the &apos;Don&apos;t use Photos library&apos; box of the &apos;Add/Edit Documents&apos; form</source>
        <translation>Um diese Meldung nicht mehr anzuzeigen, aktivieren Sie das Kästchen „Fotomediathek nicht verwenden“ im Formular „Dokumente hinzufügen/bearbeiten“</translation>
    </message>
    <message>
        <source>The file of this document could not be kept while it is replaced: %1</source>
        <translation>Die Datei dieses Dokuments konnte beim Ersetzen nicht beibehalten werden: %1</translation>
    </message>
    <message>
        <source>For &quot;%1&quot;</source>
        <translation>Für „%1“</translation>
    </message>
</context>
<context>
    <name>ImageEditAskClose</name>
    <message>
        <source>Discard your changes?</source>
        <translation>Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>The picture has changes that were not saved. Closing the editor discards them.</source>
        <translation>Das Bild hat Änderungen, die nicht gespeichert wurden. Wenn Sie den Editor schließen, werden sie verworfen.</translation>
    </message>
</context>
<context>
    <name>ImageEditPanel</name>
    <message>
        <source>Adjust</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
</context>
<context>
    <name>ImageResizer</name>
    <message>
        <source>Not a local file</source>
        <translation>Keine lokale Datei</translation>
    </message>
</context>
<context>
    <name>ImageUtils</name>
    <message>
        <source>Not a local file</source>
        <translation>Keine lokale Datei</translation>
    </message>
</context>
<context>
    <name>ImportModel</name>
    <message>
        <source>The value %1 of &quot;%2&quot; cannot be read.</source>
        <translation>Der Wert %1 von „%2“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Error opening data file.</source>
        <translation>Fehler beim Öffnen der Datendatei.</translation>
    </message>
</context>
<context>
    <name>InfoAboutVC</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>About Stowbook</source>
        <translation>Über Stowbook</translation>
    </message>
    <message>
        <source>The inventory of your household&apos;s possessions.</source>
        <translation>Das Inventar für den Besitz Ihres Haushalts.</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Build:</source>
        <translation>Build:</translation>
    </message>
</context>
<context>
    <name>InsuranceCellView</name>
    <message>
        <source>Insured</source>
        <translation>Versichert</translation>
    </message>
</context>
<context>
    <name>InsuranceReportPrintView</name>
    <message>
        <source>%1 [PROP.]</source>
        <translation>%1 [ORT]</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Claimed/Paid Amount</source>
        <translation>Geforderter/Gezahlter Betrag</translation>
    </message>
    <message>
        <source>Expire date</source>
        <translation>Ablaufdatum</translation>
    </message>
    <message>
        <source>Claim date</source>
        <translation>Schadenstag</translation>
    </message>
    <message>
        <source>Item name, policy information</source>
        <translation>Gegenstand, Angaben zur Police</translation>
    </message>
    <message>
        <source>Policy #: %1 (EXPIRED)</source>
        <translation>Police Nr.: %1 (ABGELAUFEN)</translation>
    </message>
    <message>
        <source>Policy #: %1</source>
        <translation>Police Nr.: %1</translation>
    </message>
    <message>
        <source>Total claimed:</source>
        <translation>Summe gefordert:</translation>
    </message>
    <message>
        <source>Total paid:</source>
        <translation>Summe gezahlt:</translation>
    </message>
    <message>
        <source>%1 [ARCHIVED]</source>
        <translation>%1 [ARCHIVIERT]</translation>
    </message>
</context>
<context>
    <name>InventoryFolder</name>
    <message>
        <source>&quot;%1&quot; is not the name of an inventory folder.</source>
        <translation>„%1“ ist nicht der Name eines Inventarordners.</translation>
    </message>
    <message>
        <source>The primary inventory cannot be deleted.</source>
        <translation>Das primäre Inventar kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The open inventory cannot be deleted.</source>
        <translation>Das geöffnete Inventar kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a link, not an inventory folder.</source>
        <translation>„%1“ ist eine Verknüpfung, kein Inventarordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not lie in the documents folder.</source>
        <translation>„%1“ liegt nicht im Dokumentenordner.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be removed completely.</source>
        <translation>Der Ordner „%1“ konnte nicht vollständig entfernt werden.</translation>
    </message>
</context>
<context>
    <name>InventoryHold</name>
    <message>
        <source>A report is being made. Please try again when it has finished.</source>
        <translation>Ein Bericht wird gerade erstellt. Bitte versuchen Sie es erneut, wenn er fertig ist.</translation>
    </message>
</context>
<context>
    <name>InventoryListRepair</name>
    <message>
        <source>Inventory found in folder %1</source>
        <translation>Im Ordner %1 gefundenes Inventar</translation>
    </message>
    <message>
        <source>The inventory list &quot;%1&quot; was missing. It was made anew from the inventories found: %2.</source>
        <translation>Die Inventarliste „%1“ fehlte. Sie wurde aus den gefundenen Inventaren neu angelegt: %2.</translation>
    </message>
    <message>
        <source>It could not be saved: %1</source>
        <translation>Sie konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The inventory list &quot;%1&quot; cannot be read (%2), nor kept aside (%3), so it is left as it is and not written over. Until it is mended, the inventories found are listed: %4.</source>
        <translation>Die Inventarliste „%1“ kann nicht gelesen (%2) und auch nicht beiseitegelegt werden (%3). Sie bleibt daher, wie sie ist, und wird nicht überschrieben. Bis sie repariert ist, werden die gefundenen Inventare aufgeführt: %4.</translation>
    </message>
    <message>
        <source>The inventory list &quot;%1&quot; cannot be read (%2). It was kept as &quot;%3&quot;, and the list was made anew from the inventories found: %4.</source>
        <translation>Die Inventarliste „%1“ kann nicht gelesen werden (%2). Sie wurde als „%3“ aufbewahrt, und die Liste wurde aus den gefundenen Inventaren neu angelegt: %4.</translation>
    </message>
    <message>
        <source>The new list could not be saved: %1</source>
        <translation>Die neue Liste konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
</context>
<context>
    <name>InventoryViewController</name>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Delete selected document</source>
        <translation>Ausgewähltes Dokument löschen</translation>
    </message>
    <message>
        <source>Add a new document from camera</source>
        <translation>Neues Dokument von der Kamera hinzufügen</translation>
    </message>
    <message>
        <source>Add a new document</source>
        <translation>Neues Dokument hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected document</source>
        <translation>Ausgewähltes Dokument bearbeiten</translation>
    </message>
    <message>
        <source>Journal</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Delete selected journal entry</source>
        <translation>Ausgewählten Journaleintrag löschen</translation>
    </message>
    <message>
        <source>Add a new journal entry</source>
        <translation>Neuen Journaleintrag hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected journal entry</source>
        <translation>Ausgewählten Journaleintrag bearbeiten</translation>
    </message>
    <message>
        <source>Insurance</source>
        <translation>Policen</translation>
    </message>
    <message>
        <source>Delete selected insurance entry</source>
        <translation>Ausgewählte Versicherung löschen</translation>
    </message>
    <message>
        <source>Add a new insurance entry</source>
        <translation>Neue Versicherung hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected insurance entry</source>
        <translation>Ausgewählte Versicherung bearbeiten</translation>
    </message>
    <message>
        <source>Claims</source>
        <translation>Schäden</translation>
    </message>
    <message>
        <source>Delete selected claim entry</source>
        <translation>Ausgewählten Schadensfall löschen</translation>
    </message>
    <message>
        <source>Add a new claim entry</source>
        <translation>Neuen Schadensfall hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected claim entry</source>
        <translation>Ausgewählten Schadensfall bearbeiten</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>Delete selected event entry</source>
        <translation>Ausgewähltes Ereignis löschen</translation>
    </message>
    <message>
        <source>Add a new event entry</source>
        <translation>Neues Ereignis hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected event entry</source>
        <translation>Ausgewähltes Ereignis bearbeiten</translation>
    </message>
    <message>
        <source>Loans</source>
        <translation>Verleih</translation>
    </message>
    <message>
        <source>Delete selected loan record</source>
        <translation>Ausgewählte Ausleihe löschen</translation>
    </message>
    <message>
        <source>Add a new loan record</source>
        <translation>Neue Ausleihe hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected loan record</source>
        <translation>Ausgewählte Ausleihe bearbeiten</translation>
    </message>
    <message>
        <source>Delete selected inventory item</source>
        <translation>Ausgewählten Inventargegenstand löschen</translation>
    </message>
    <message>
        <source>Add a new inventory item</source>
        <translation>Neuen Inventargegenstand hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected inventory item</source>
        <translation>Ausgewählten Inventargegenstand bearbeiten</translation>
    </message>
    <message>
        <source>Edit Loan...</source>
        <translation>Ausleihe bearbeiten...</translation>
    </message>
    <message>
        <source>Delete Loan</source>
        <translation>Ausleihe löschen</translation>
    </message>
    <message>
        <source>Mark as Returned</source>
        <translation>Als zurückgegeben markieren</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>How to use Stowbook</source>
        <translation>So verwenden Sie Stowbook</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Search all fields</source>
        <translation>Alle Felder durchsuchen</translation>
    </message>
    <message>
        <source>Hide returned</source>
        <translation>Zurückgegebene ausblenden</translation>
    </message>
    <message>
        <source>Expand the item list table Ctrl+→</source>
        <translation>Gegenstandsliste aufklappen Strg+→</translation>
    </message>
    <message>
        <source>Collapse the item list table Ctrl+←</source>
        <translation>Gegenstandsliste einklappen Strg+←</translation>
    </message>
    <message>
        <source>Unable to open selected file!</source>
        <translation>Die ausgewählte Datei kann nicht geöffnet werden!</translation>
    </message>
    <message>
        <source>Sort by inventory item&apos;s name</source>
        <translation>Nach dem Namen der Gegenstände sortieren</translation>
    </message>
    <message>
        <source>Sort by inventory item&apos;s purchase price</source>
        <translation>Nach dem Kaufpreis der Gegenstände sortieren</translation>
    </message>
    <message>
        <source>Sort by inventory item&apos;s replacement cost</source>
        <translation>Nach den Wiederbeschaffungskosten der Gegenstände sortieren</translation>
    </message>
    <message>
        <source>Sort by inventory item&apos;s logged value</source>
        <translation>Nach dem erfassten Wert der Gegenstände sortieren</translation>
    </message>
    <message>
        <source>Sort by inventory item&apos;s purchase date</source>
        <translation>Nach dem Kaufdatum der Gegenstände sortieren</translation>
    </message>
    <message>
        <source>Sort by inventory item&apos;s create date</source>
        <translation>Nach dem Erstellungsdatum der Gegenstände sortieren</translation>
    </message>
    <message>
        <source>Sort by inventory item&apos;s make</source>
        <translation>Nach dem Hersteller der Gegenstände sortieren</translation>
    </message>
    <message>
        <source>Total amount paid:    %1</source>
        <translation>Insgesamt bezahlt:    %1</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Nach Namen sortieren</translation>
    </message>
    <message>
        <source>Sort by &apos;document added&apos; date</source>
        <translation>Nach dem Datum „Dokument hinzugefügt“ sortieren</translation>
    </message>
    <message>
        <source>Sort by date</source>
        <translation>Nach Datum sortieren</translation>
    </message>
    <message>
        <source>Sort by amount</source>
        <translation>Nach Betrag sortieren</translation>
    </message>
    <message>
        <source>Sort by insurance company name</source>
        <translation>Nach dem Namen der Versicherungsgesellschaft sortieren</translation>
    </message>
    <message>
        <source>Sort by policy expiry date</source>
        <translation>Nach dem Ablaufdatum der Police sortieren</translation>
    </message>
    <message>
        <source>Sort by claim title</source>
        <translation>Nach dem Titel des Schadensfalls sortieren</translation>
    </message>
    <message>
        <source>Sort by claim date</source>
        <translation>Nach dem Datum des Schadensfalls sortieren</translation>
    </message>
    <message>
        <source>Show or hide the filters</source>
        <translation>Filter ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Clear Filters</source>
        <translation>Filter löschen</translation>
    </message>
    <message>
        <source> - All Locations -</source>
        <translation> - Alle Orte -</translation>
    </message>
    <message>
        <source> - All Rooms -</source>
        <translation> - Alle Räume -</translation>
    </message>
    <message>
        <source> - All Collections -</source>
        <translation> - Alle Sammlungen -</translation>
    </message>
    <message>
        <source> - All Heirs -</source>
        <translation> - Alle Erben -</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Heir</source>
        <translation>Erbe</translation>
    </message>
    <message>
        <source>Click a tag to choose the tags to list</source>
        <translation>Auf ein Schlagwort klicken, um die aufzulistenden Schlagwörter zu wählen</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>UND</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>ODER</translation>
    </message>
    <message>
        <source>Show archived items</source>
        <translation>Archivierte zeigen</translation>
    </message>
    <message>
        <source>Only flagged items</source>
        <translation>Nur markierte</translation>
    </message>
    <message>
        <source>Only items without:</source>
        <translation>Nur ohne:</translation>
    </message>
    <message>
        <source>Click To Select Tags</source>
        <translation>Klicken, um Schlagwörter zu wählen</translation>
    </message>
    <message>
        <source>Select tags</source>
        <translation>Schlagwörter wählen</translation>
    </message>
    <message>
        <source>Sort by value</source>
        <translation>Nach Wert sortieren</translation>
    </message>
    <message>
        <source>Sort by purchase date</source>
        <translation>Nach Kaufdatum sortieren</translation>
    </message>
    <message>
        <source>Sort by create date</source>
        <translation>Nach Erstellungsdatum sortieren</translation>
    </message>
    <message>
        <source>Sort by make</source>
        <translation>Nach Hersteller sortieren</translation>
    </message>
    <message>
        <source>Sort by next date</source>
        <translation>Nach nächstem Termin sortieren</translation>
    </message>
    <message>
        <source>Sort by loan date</source>
        <translation>Nach Leihdatum sortieren</translation>
    </message>
    <message>
        <source>Replace a document</source>
        <translation>Ein Dokument ersetzen</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Some files were not attached.</source>
        <translation>Einige Dateien wurden nicht angehängt.</translation>
    </message>
    <message>
        <source>Multiple (%1) items</source>
        <translation>Mehrere (%1) Gegenstände</translation>
    </message>
    <message>
        <source>Multiple (%1) documents</source>
        <translation>Mehrere (%1) Dokumente</translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Bearbeiten ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Add to Packing List...</source>
        <translation>Zur Packliste hinzufügen...</translation>
    </message>
    <message>
        <source>Assign Location...</source>
        <translation>Ort zuweisen...</translation>
    </message>
    <message>
        <source>Assign Room...</source>
        <translation>Raum zuweisen...</translation>
    </message>
    <message>
        <source>Assign Collection...</source>
        <translation>Sammlung zuweisen...</translation>
    </message>
    <message>
        <source>Assign Heir...</source>
        <translation>Erben zuweisen...</translation>
    </message>
    <message>
        <source>Assign Tags...</source>
        <translation>Schlagwörter zuweisen...</translation>
    </message>
    <message>
        <source>Clear Tags</source>
        <translation>Schlagwörter entfernen</translation>
    </message>
    <message>
        <source>Set Purchase Date...</source>
        <translation>Kaufdatum festlegen...</translation>
    </message>
    <message>
        <source>Set Date Added...</source>
        <translation>Hinzufügedatum festlegen...</translation>
    </message>
    <message>
        <source>Merge Items...</source>
        <translation>Gegenstände zusammenführen...</translation>
    </message>
    <message>
        <source>Move All Documents...</source>
        <translation>Alle Dokumente verschieben...</translation>
    </message>
    <message>
        <source>New Item...</source>
        <translation>Neuer Gegenstand...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Move to Another Item...</source>
        <translation>Zu einem anderen Gegenstand verschieben...</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
</context>
<context>
    <name>IssueReport</name>
    <message>
        <source>Issue Report: Stowbook %1</source>
        <translation>Problembericht: Stowbook %1</translation>
    </message>
    <message>
        <source>Ashgrove Stowbook %1 for Linux - feature request</source>
        <translation>Ashgrove Stowbook %1 für Linux – Funktionswunsch</translation>
    </message>
    <message>
        <source>What I did:




</source>
        <translation>Was ich getan habe:




</translation>
    </message>
    <message>
        <source>What happened:




</source>
        <translation>Was geschehen ist:




</translation>
    </message>
    <message>
        <source>What I expected:




</source>
        <translation>Was ich erwartet habe:




</translation>
    </message>
</context>
<context>
    <name>ItemCountText</name>
    <message numerus="yes">
        <source>%Ln archived item(s)</source>
        <translation>
            <numerusform>%Ln archivierter Gegenstand</numerusform>
            <numerusform>%Ln archivierte Gegenstände</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <translation>
            <numerusform>%Ln Gegenstand</numerusform>
            <numerusform>%Ln Gegenstände</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
</context>
<context>
    <name>ItemDetailForm</name>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>Serial number:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Year made:</source>
        <translation>Baujahr:</translation>
    </message>
    <message>
        <source>Condition:</source>
        <translation>Zustand:</translation>
    </message>
    <message>
        <source>Make:</source>
        <translation>Hersteller:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Modell:</translation>
    </message>
    <message>
        <source>Purchase date:</source>
        <translation>Kaufdatum:</translation>
    </message>
    <message>
        <source>Purchased from:</source>
        <translation>Gekauft bei:</translation>
    </message>
    <message>
        <source>Purchase price:</source>
        <translation>Kaufpreis:</translation>
    </message>
    <message>
        <source>Replacement cost:</source>
        <translation>Wiederbeschaffung:</translation>
    </message>
    <message>
        <source>History...</source>
        <translation>Verlauf...</translation>
    </message>
    <message>
        <source>The item&apos;s value in each monthly snapshot</source>
        <translation>Der Wert des Gegenstands in jedem monatlichen Wertestand</translation>
    </message>
    <message>
        <source>Current value:</source>
        <translation>Aktueller Wert:</translation>
    </message>
    <message>
        <source>Track values</source>
        <translation>Wert verfolgen</translation>
    </message>
    <message>
        <source>Room:</source>
        <translation>Raum:</translation>
    </message>
    <message>
        <source>Collection:</source>
        <translation>Sammlung:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Standort:</translation>
    </message>
    <message>
        <source>Heir:</source>
        <translation>Erbe:</translation>
    </message>
    <message>
        <source>Warranty issuer:</source>
        <translation>Garantiegeber:</translation>
    </message>
    <message>
        <source>Warranty term:</source>
        <translation>Garantiedauer:</translation>
    </message>
    <message>
        <source>Warranty contract:</source>
        <translation>Garantievertrag:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Zillow ID:</source>
        <translation>Zillow-ID:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open the web link in the browser</source>
        <translation>Den Weblink im Browser öffnen</translation>
    </message>
    <message>
        <source>Zillow URL:</source>
        <translation>Zillow-URL:</translation>
    </message>
    <message>
        <source>Property manager:</source>
        <translation>Hausverwaltung:</translation>
    </message>
    <message>
        <source>Floor area:</source>
        <translation>Wohnfläche:</translation>
    </message>
    <message>
        <source>Lot area:</source>
        <translation>Grundstücksfläche:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n Monat</numerusform>
            <numerusform>%n Monate</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ItemFilterVC</name>
    <message>
        <source>Location:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>Room:</source>
        <translation>Raum:</translation>
    </message>
    <message>
        <source>Collection:</source>
        <translation>Sammlung:</translation>
    </message>
    <message>
        <source>Tag:</source>
        <translation>Schlagwort:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source> - All Locations -</source>
        <translation> - Alle Orte -</translation>
    </message>
    <message>
        <source> - All Rooms -</source>
        <translation> - Alle Räume -</translation>
    </message>
    <message>
        <source> - All Collections -</source>
        <translation> - Alle Sammlungen -</translation>
    </message>
    <message>
        <source> - All Tags -</source>
        <translation> - Alle Schlagwörter -</translation>
    </message>
</context>
<context>
    <name>ItemListCells</name>
    <message>
        <source>Item&apos;s purchase price</source>
        <translation>Kaufpreis des Gegenstands</translation>
    </message>
    <message>
        <source>Item&apos;s purchase date</source>
        <translation>Kaufdatum des Gegenstands</translation>
    </message>
    <message>
        <source>Item&apos;s create date</source>
        <translation>Erstellungsdatum des Gegenstands</translation>
    </message>
    <message>
        <source>Item&apos;s make</source>
        <translation>Hersteller des Gegenstands</translation>
    </message>
</context>
<context>
    <name>ItemScreenCells</name>
    <message>
        <source>Item loaned to %1</source>
        <translation>Verliehen an %1</translation>
    </message>
    <message>
        <source>photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>receipt</source>
        <translation>Beleg</translation>
    </message>
    <message>
        <source>invoice</source>
        <translation>Rechnung</translation>
    </message>
</context>
<context>
    <name>LargeAttachQuestion</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Attach %1, a file of %2?</source>
        <translation>%1 anhängen, eine Datei von %2?</translation>
    </message>
    <message numerus="yes">
        <source>Attach %n large files of %1 in all?</source>
        <translation>
            <numerusform>%n große Datei von insgesamt %1 anhängen?</numerusform>
            <numerusform>%n große Dateien von insgesamt %1 anhängen?</numerusform>
        </translation>
    </message>
    <message>
        <source>An attached file is copied whole into the inventory&apos;s folder, where it takes %1 more of the disk, and into every backup.</source>
        <translation>Eine angehängte Datei wird vollständig in den Ordner des Inventars kopiert, wo sie %1 mehr auf dem Datenträger belegt, und in jede Sicherung.</translation>
    </message>
    <message>
        <source>Attach</source>
        <translation>Anhängen</translation>
    </message>
</context>
<context>
    <name>LineChartHostView</name>
    <message>
        <source>Inventory Value History</source>
        <translation>Wertverlauf des Inventars</translation>
    </message>
</context>
<context>
    <name>LineChartModel</name>
    <message>
        <source>Inventory value history</source>
        <translation>Wertverlauf des Inventars</translation>
    </message>
    <message>
        <source>Item value history- %1</source>
        <translation>Wertverlauf des Gegenstands – %1</translation>
    </message>
    <message>
        <source>Tags history: %1</source>
        <translation>Verlauf der Schlagwörter: %1</translation>
    </message>
    <message>
        <source>Collection value history - %1</source>
        <translation>Wertverlauf der Sammlung – %1</translation>
    </message>
    <message>
        <source>Location value history - %1</source>
        <translation>Wertverlauf des Orts – %1</translation>
    </message>
    <message>
        <source>Inventory item history - %1</source>
        <translation>Verlauf des Gegenstands – %1</translation>
    </message>
    <message>
        <source>Tags value history: %1</source>
        <translation>Wertverlauf der Schlagwörter: %1</translation>
    </message>
</context>
<context>
    <name>LineChartViewController</name>
    <message>
        <source>Show chart types &amp; settings menu</source>
        <translation>Menü der Diagrammarten und Einstellungen zeigen</translation>
    </message>
    <message>
        <source>Tag filtering</source>
        <translation>Filtern nach Schlagwörtern</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>5 Years</source>
        <translation>5 Jahre</translation>
    </message>
    <message>
        <source>12 Months</source>
        <translation>12 Monate</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>Dieses Jahr</translation>
    </message>
</context>
<context>
    <name>ListReport</name>
    <message numerus="yes">
        <source>%1 - %Ln item(s)</source>
        <translation>
            <numerusform>%1 - %Ln Gegenstand</numerusform>
            <numerusform>%1 - %Ln Gegenstände</numerusform>
        </translation>
    </message>
    <message>
        <source>(items with unspecified location)</source>
        <translation>(Gegenstände ohne Ort)</translation>
    </message>
    <message>
        <source>(room not specified)</source>
        <translation>(kein Raum angegeben)</translation>
    </message>
    <message>
        <source>Total value of custom item field: %1</source>
        <translation>Gesamtwert des eigenen Felds: %1</translation>
    </message>
    <message>
        <source>Total value of listed items: </source>
        <translation>Gesamtwert der aufgeführten Gegenstände: </translation>
    </message>
    <message>
        <source>Item name</source>
        <translation>Gegenstand</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Serial #</source>
        <translation>Seriennr.</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>ListReportEngine</name>
    <message>
        <source>Total purchase value of listed items: </source>
        <translation>Gesamter Kaufpreis der aufgeführten Gegenstände: </translation>
    </message>
    <message>
        <source>Total replacement value of listed items: </source>
        <translation>Gesamter Wiederbeschaffungswert der aufgeführten Gegenstände: </translation>
    </message>
    <message>
        <source>Total value of listed items: </source>
        <translation>Gesamtwert der aufgeführten Gegenstände: </translation>
    </message>
    <message>
        <source>Applied filters</source>
        <translation>Angewandte Filter</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>ListScreenBase</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search all fields</source>
        <translation>Alle Felder durchsuchen</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Nach Name sortieren</translation>
    </message>
</context>
<context>
    <name>ListedItemCells</name>
    <message numerus="yes">
        <source>%Ln item(s). Total current value: %1</source>
        <translation>
            <numerusform>%Ln Gegenstand. Aktueller Gesamtwert: %1</numerusform>
            <numerusform>%Ln Gegenstände. Aktueller Gesamtwert: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s). Current value: %1</source>
        <translation>
            <numerusform>%Ln Gegenstand. Aktueller Wert: %1</numerusform>
            <numerusform>%Ln Gegenstände. Aktueller Wert: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LnChartMenuViewController</name>
    <message>
        <source>The total value of all monthly value snapshots.</source>
        <translation>Der Gesamtwert aller monatlichen Wertestände.</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Gegenstand</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Item to chart:</source>
        <translation>Darzustellender Gegenstand:</translation>
    </message>
    <message>
        <source>%1 pt</source>
        <translation>%1 pt</translation>
    </message>
    <message>
        <source>Plot symbols</source>
        <translation>Punktsymbole</translation>
    </message>
    <message>
        <source>Area under the lines</source>
        <translation>Fläche unter den Linien</translation>
    </message>
    <message>
        <source>Stacked assets and liabilities</source>
        <translation>Vermögen und Verbindlichkeiten gestapelt</translation>
    </message>
    <message>
        <source>Value changes</source>
        <translation>Wertänderungen</translation>
    </message>
    <message>
        <source>Percentages</source>
        <translation>Prozentwerte</translation>
    </message>
    <message>
        <source>Line width:</source>
        <translation>Linienstärke:</translation>
    </message>
</context>
<context>
    <name>LoanReport</name>
    <message>
        <source>Item Name, Loan/Return Date</source>
        <translation>Gegenstand, Verleih-/Rückgabedatum</translation>
    </message>
    <message>
        <source>Loaned To</source>
        <translation>Verliehen an</translation>
    </message>
</context>
<context>
    <name>LocAskDeleteControl</name>
    <message>
        <source>Confirm deleting selected location/partition</source>
        <translation>Löschen des ausgewählten Orts/Bereichs bestätigen</translation>
    </message>
    <message>
        <source>Please confirm that you want to delete the selected location/partition.</source>
        <translation>Bitte bestätigen Sie, dass Sie den ausgewählten Ort/Bereich löschen möchten.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s) keep their records but lose their location.</source>
        <translation>
            <numerusform>%Ln Gegenstand bleibt erhalten, verliert aber seinen Ort.</numerusform>
            <numerusform>%Ln Gegenstände bleiben erhalten, verlieren aber ihren Ort.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Its %Ln photo(s) and document(s) are deleted with their files.</source>
        <translation>
            <numerusform>Sein Foto oder Dokument wird mit seiner Datei gelöscht.</numerusform>
            <numerusform>Seine %Ln Fotos und Dokumente werden mit ihren Dateien gelöscht.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Its %Ln insurance policy(ies) are deleted.</source>
        <translation>
            <numerusform>Seine Versicherungspolice wird gelöscht.</numerusform>
            <numerusform>Seine %Ln Versicherungspolicen werden gelöscht.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Its %Ln claim(s) are deleted.</source>
        <translation>
            <numerusform>Sein Schadensfall wird gelöscht.</numerusform>
            <numerusform>Seine %Ln Schadensfälle werden gelöscht.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln liability(ies) keep their records but lose their location.</source>
        <translation>
            <numerusform>%Ln Verbindlichkeit bleibt erhalten, verliert aber ihren Ort.</numerusform>
            <numerusform>%Ln Verbindlichkeiten bleiben erhalten, verlieren aber ihren Ort.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LocEditControl</name>
    <message>
        <source>A location/partition name cannot be empty!</source>
        <translation>Der Name eines Orts/Bereichs darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A location/partition with the same name already exists!</source>
        <translation>Ein Ort/Bereich mit demselben Namen existiert bereits!</translation>
    </message>
    <message>
        <source>Latitude and/or longitude contain an invalid value!</source>
        <translation>Breiten- und/oder Längengrad enthalten einen ungültigen Wert!</translation>
    </message>
    <message>
        <source>Coordinates can be given once the location has been saved.</source>
        <translation>Koordinaten können angegeben werden, sobald der Ort gespeichert ist.</translation>
    </message>
    <message>
        <source>ERROR: %1 is not a valid date!</source>
        <translation>FEHLER: „%1“ ist kein gültiges Datum!</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Koordinaten</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Location by:</source>
        <translation>Ort nach:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Breitengrad:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Längengrad:</translation>
    </message>
    <message>
        <source>Lot area:</source>
        <translation>Grundstücksfläche:</translation>
    </message>
    <message>
        <source>Floor area:</source>
        <translation>Wohnfläche:</translation>
    </message>
    <message>
        <source>Purchase date:</source>
        <translation>Kaufdatum:</translation>
    </message>
    <message>
        <source>Purchase price:</source>
        <translation>Kaufpreis:</translation>
    </message>
    <message>
        <source>Estimated value:</source>
        <translation>Geschätzter Wert:</translation>
    </message>
    <message>
        <source>Mortgage amount:</source>
        <translation>Hypothekenbetrag:</translation>
    </message>
    <message>
        <source>Interest rate:</source>
        <translation>Zinssatz:</translation>
    </message>
    <message>
        <source>Bank:</source>
        <translation>Bank:</translation>
    </message>
    <message>
        <source>Manager:</source>
        <translation>Verwalter:</translation>
    </message>
    <message>
        <source>Tenant:</source>
        <translation>Mieter:</translation>
    </message>
    <message>
        <source>Property ID:</source>
        <translation>Objektnummer:</translation>
    </message>
    <message>
        <source>Listing address:</source>
        <translation>Inseratsadresse:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add a new property location/partition</source>
        <translation>Einen neuen Ort/Bereich hinzufügen</translation>
    </message>
    <message>
        <source>Edit property location/partition</source>
        <translation>Ort/Bereich bearbeiten</translation>
    </message>
    <message>
        <source>purchase price</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>estimated value</source>
        <translation>geschätzte Wert</translation>
    </message>
    <message>
        <source>mortgage amount</source>
        <translation>Hypothekenbetrag</translation>
    </message>
    <message>
        <source>interest rate</source>
        <translation>Zinssatz</translation>
    </message>
    <message>
        <source>The %1 is not a valid number!</source>
        <translation>Der %1 ist keine gültige Zahl!</translation>
    </message>
</context>
<context>
    <name>LocationDocumentsTab</name>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Nach Name sortieren</translation>
    </message>
    <message>
        <source>Sort by date added</source>
        <translation>Nach Hinzufügedatum sortieren</translation>
    </message>
    <message>
        <source>Add from a file ...</source>
        <translation>Aus einer Datei hinzufügen ...</translation>
    </message>
    <message>
        <source>Add from the camera ...</source>
        <translation>Von der Kamera hinzufügen ...</translation>
    </message>
    <message>
        <source>Delete selected document</source>
        <translation>Ausgewähltes Dokument löschen</translation>
    </message>
    <message>
        <source>Add a new document from camera</source>
        <translation>Neues Dokument von der Kamera hinzufügen</translation>
    </message>
    <message>
        <source>Add a new document</source>
        <translation>Neues Dokument hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected document</source>
        <translation>Ausgewähltes Dokument bearbeiten</translation>
    </message>
    <message>
        <source>Sort by &apos;document added&apos; date</source>
        <translation>Nach dem Datum „Dokument hinzugefügt“ sortieren</translation>
    </message>
    <message>
        <source>Replace a document</source>
        <translation>Ein Dokument ersetzen</translation>
    </message>
    <message>
        <source>Unable to open selected file!</source>
        <translation>Die ausgewählte Datei kann nicht geöffnet werden!</translation>
    </message>
    <message>
        <source>Some files were not attached.</source>
        <translation>Einige Dateien wurden nicht angehängt.</translation>
    </message>
</context>
<context>
    <name>LocationRecordTabBase</name>
    <message>
        <source>Search all fields</source>
        <translation>Alle Felder durchsuchen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Bearbeiten ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>LocationsViewController</name>
    <message>
        <source>Edit ...</source>
        <translation>Bearbeiten ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Property Locations</source>
        <translation>Standorte</translation>
    </message>
    <message>
        <source>Delete selected location/partition</source>
        <translation>Ausgewählten Ort/Bereich löschen</translation>
    </message>
    <message>
        <source>Add a new property location/partition</source>
        <translation>Einen neuen Ort/Bereich hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected property location/partition</source>
        <translation>Ausgewählten Ort/Bereich bearbeiten</translation>
    </message>
    <message>
        <source>Location items</source>
        <translation>Gegenstände am Ort</translation>
    </message>
    <message>
        <source>Insurance Policies</source>
        <translation>Versicherungspolicen</translation>
    </message>
    <message>
        <source>Claims</source>
        <translation>Schäden</translation>
    </message>
    <message>
        <source>Photos &amp;&amp; Documents</source>
        <translation>Fotos &amp;&amp; Dokumente</translation>
    </message>
    <message>
        <source>Sort by company</source>
        <translation>Nach Gesellschaft sortieren</translation>
    </message>
    <message>
        <source>Sort by end date</source>
        <translation>Nach Enddatum sortieren</translation>
    </message>
    <message>
        <source>Delete selected insurance entry</source>
        <translation>Ausgewählte Versicherung löschen</translation>
    </message>
    <message>
        <source>Add a new insurance entry</source>
        <translation>Neue Versicherung hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected insurance entry</source>
        <translation>Ausgewählte Versicherung bearbeiten</translation>
    </message>
    <message>
        <source>Sort by title</source>
        <translation>Nach Titel sortieren</translation>
    </message>
    <message>
        <source>Sort by date</source>
        <translation>Nach Datum sortieren</translation>
    </message>
    <message>
        <source>Delete selected claim entry</source>
        <translation>Ausgewählten Schadensfall löschen</translation>
    </message>
    <message>
        <source>Add a new claim entry</source>
        <translation>Neuen Schadensfall hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected claim entry</source>
        <translation>Ausgewählten Schadensfall bearbeiten</translation>
    </message>
</context>
<context>
    <name>MergeItemsVC</name>
    <message>
        <source>Merge the selected items into:</source>
        <translation>Ausgewählte Gegenstände zusammenführen in:</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenführen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>An item to merge is no longer in the inventory: it was deleted, or the inventory was reloaded or replaced. Nothing was merged.</source>
        <translation>Ein zusammenzuführender Gegenstand ist nicht mehr im Inventar: Er wurde gelöscht, oder das Inventar wurde neu geladen oder ersetzt. Es wurde nichts zusammengeführt.</translation>
    </message>
</context>
<context>
    <name>ModelExport</name>
    <message>
        <source>There is no record to export.</source>
        <translation>Es gibt keinen Datensatz zum Exportieren.</translation>
    </message>
</context>
<context>
    <name>NSPLotPointAnnotationController</name>
    <message>
        <source>Show record details</source>
        <translation>Details des Eintrags zeigen</translation>
    </message>
</context>
<context>
    <name>NoCategoriesWarningViewController</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No items to value</source>
        <translation>Keine Gegenstände zu bewerten</translation>
    </message>
    <message>
        <source>A monthly value record holds the values of your inventory items. Add an item first, then record its value here.</source>
        <translation>Ein Monatswert hält die Werte Ihrer Gegenstände fest. Fügen Sie zuerst einen Gegenstand hinzu und erfassen Sie dann hier seinen Wert.</translation>
    </message>
</context>
<context>
    <name>OnboardingSheet</name>
    <message>
        <source>Show this welcome window at start</source>
        <translation>Dieses Willkommensfenster beim Start zeigen</translation>
    </message>
    <message>
        <source>Tell me when a new version is available</source>
        <translation>Mitteilen, wenn eine neue Version verfügbar ist</translation>
    </message>
    <message>
        <source>Allow anonymous usage and crash reports</source>
        <translation>Anonyme Nutzungs- und Absturzberichte erlauben</translation>
    </message>
    <message>
        <source>Start with Sample Data...</source>
        <translation>Mit Beispieldaten beginnen...</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>Welcome to Stowbook: the inventory of everything your household owns.</source>
        <translation>Willkommen bei Stowbook: dem Inventar für alles, was Ihr Haushalt besitzt.</translation>
    </message>
    <message>
        <source>Welcome to Stowbook</source>
        <translation>Willkommen bei Stowbook</translation>
    </message>
    <message>
        <source>What is sent?</source>
        <translation>Was wird gesendet?</translation>
    </message>
</context>
<context>
    <name>PackingAskDeleteControl</name>
    <message>
        <source>Delete packing list?</source>
        <translation>Packliste löschen?</translation>
    </message>
    <message>
        <source>The packing list is deleted; its items stay in the inventory:</source>
        <translation>Die Packliste wird gelöscht; ihre Gegenstände bleiben im Inventar:</translation>
    </message>
</context>
<context>
    <name>PackingEditControl</name>
    <message>
        <source>Add Items ...</source>
        <translation>Gegenstände hinzufügen ...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notiz:</translation>
    </message>
    <message>
        <source>Items:</source>
        <translation>Gegenstände:</translation>
    </message>
    <message>
        <source>Add a new Packing List</source>
        <translation>Neue Packliste hinzufügen</translation>
    </message>
    <message>
        <source>Edit Packing List</source>
        <translation>Packliste bearbeiten</translation>
    </message>
    <message>
        <source>A Packing List name cannot be empty!</source>
        <translation>Der Name einer Packliste darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A Packing List with the same name already exists!</source>
        <translation>Eine Packliste mit diesem Namen existiert bereits!</translation>
    </message>
</context>
<context>
    <name>PackingItemPicker</name>
    <message>
        <source>Select items</source>
        <translation>Gegenstände auswählen</translation>
    </message>
</context>
<context>
    <name>PackingReport</name>
    <message>
        <source>TOTAL VALUE:</source>
        <translation>GESAMTWERT:</translation>
    </message>
    <message>
        <source>TOTAL WEIGHT:</source>
        <translation>GESAMTGEWICHT:</translation>
    </message>
    <message>
        <source>(items with unspecified location)</source>
        <translation>(Gegenstände ohne Ort)</translation>
    </message>
</context>
<context>
    <name>PackingViewController</name>
    <message>
        <source>Add Items ...</source>
        <translation>Gegenstände hinzufügen ...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Sort by name</source>
        <translation>Nach Name sortieren</translation>
    </message>
    <message>
        <source>Total weight</source>
        <translation>Gesamtgewicht</translation>
    </message>
</context>
<context>
    <name>PasswordKeychain</name>
    <message>
        <source>The stored password is damaged.</source>
        <translation>Das gespeicherte Passwort ist beschädigt.</translation>
    </message>
    <message>
        <source>The password could not be protected.</source>
        <translation>Das Passwort konnte nicht geschützt werden.</translation>
    </message>
</context>
<context>
    <name>PasswordLock</name>
    <message>
        <source>You haven&apos;t set a password yet. Set one in %1.</source>
        <translation>Sie haben noch kein Passwort festgelegt. Legen Sie eines unter %1 fest.</translation>
    </message>
</context>
<context>
    <name>PasswordOverlayWindowController</name>
    <message>
        <source>Enter Your Password</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>No password hint was saved.</source>
        <translation>Es wurde kein Passworthinweis gespeichert.</translation>
    </message>
    <message>
        <source>Password hint: %1</source>
        <translation>Passworthinweis: %1</translation>
    </message>
    <message>
        <source>Too many wrong passwords. Try again in 1 second.</source>
        <translation>Zu viele falsche Passwörter. Versuchen Sie es in 1 Sekunde erneut.</translation>
    </message>
    <message>
        <source>Too many wrong passwords. Try again in %1 seconds.</source>
        <translation>Zu viele falsche Passwörter. Versuchen Sie es in %1 Sekunden erneut.</translation>
    </message>
    <message>
        <source>The password information cannot be read, so the application stays locked.
%1
To open it without a password, remove the file &quot;%2&quot; and press the unlock button. Your records are not touched.</source>
        <translation>Die Passwortangaben können nicht gelesen werden, daher bleibt das Programm gesperrt.
%1
Um es ohne Passwort zu öffnen, entfernen Sie die Datei „%2“ und drücken Sie die Taste Entsperren. Ihre Datensätze bleiben unberührt.</translation>
    </message>
    <message>
        <source>Wrong password. Try again.</source>
        <translation>Falsches Passwort. Bitte erneut versuchen.</translation>
    </message>
</context>
<context>
    <name>PdfInserter</name>
    <message>
        <source>the PDF document has no pages</source>
        <translation>das PDF-Dokument hat keine Seiten</translation>
    </message>
    <message>
        <source>the PDF document is locked with a password</source>
        <translation>das PDF-Dokument ist mit einem Kennwort gesperrt</translation>
    </message>
    <message>
        <source>the PDF document is damaged</source>
        <translation>das PDF-Dokument ist beschädigt</translation>
    </message>
    <message>
        <source>The report file could not be written.</source>
        <translation>Die Berichtsdatei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The invoices could not be put into the report.</source>
        <translation>Die Rechnungen konnten nicht in den Bericht eingefügt werden.</translation>
    </message>
</context>
<context>
    <name>PdfPageSelection</name>
    <message>
        <source>The report file could not be read.</source>
        <translation>Die Berichtsdatei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The report has no page %1.</source>
        <translation>Der Bericht hat keine Seite %1.</translation>
    </message>
</context>
<context>
    <name>PhotoReport</name>
    <message>
        <source>(items with unspecified location)</source>
        <translation>(Gegenstände ohne Ort)</translation>
    </message>
    <message>
        <source>(room not specified)</source>
        <translation>(kein Raum angegeben)</translation>
    </message>
    <message>
        <source>(collection not specified)</source>
        <translation>(keine Sammlung angegeben)</translation>
    </message>
    <message>
        <source>quantity: %1</source>
        <translation>Anzahl: %1</translation>
    </message>
</context>
<context>
    <name>PieChartItemFilterVC</name>
    <message>
        <source>Location:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>Room:</source>
        <translation>Raum:</translation>
    </message>
    <message>
        <source>Collection:</source>
        <translation>Sammlung:</translation>
    </message>
    <message>
        <source>Tag:</source>
        <translation>Schlagwort:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source> - All Locations -</source>
        <translation> - Alle Orte -</translation>
    </message>
    <message>
        <source> - All Rooms -</source>
        <translation> - Alle Räume -</translation>
    </message>
    <message>
        <source> - All Collections -</source>
        <translation> - Alle Sammlungen -</translation>
    </message>
    <message>
        <source> - All Tags -</source>
        <translation> - Alle Schlagwörter -</translation>
    </message>
</context>
<context>
    <name>PieChartModel</name>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
</context>
<context>
    <name>PlaceEditor</name>
    <message>
        <source>Add a new collection</source>
        <translation>Neue Sammlung hinzufügen</translation>
    </message>
    <message>
        <source>Edit collection</source>
        <translation>Sammlung bearbeiten</translation>
    </message>
    <message>
        <source>A collection name cannot be empty!</source>
        <translation>Der Name einer Sammlung darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A collection with the same name already exists!</source>
        <translation>Eine Sammlung mit demselben Namen existiert bereits!</translation>
    </message>
    <message>
        <source>Add a new room</source>
        <translation>Neuen Raum hinzufügen</translation>
    </message>
    <message>
        <source>Edit room</source>
        <translation>Raum bearbeiten</translation>
    </message>
    <message>
        <source>A room cannot be empty!</source>
        <translation>Der Name eines Raums darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A room with the same name already exists!</source>
        <translation>Ein Raum mit demselben Namen existiert bereits!</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
</context>
<context>
    <name>PlaceListScreen</name>
    <message>
        <source>Collections</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>Collection items</source>
        <translation>Gegenstände der Sammlung</translation>
    </message>
    <message>
        <source>Delete selected collection</source>
        <translation>Ausgewählte Sammlung löschen</translation>
    </message>
    <message>
        <source>Add a new collection</source>
        <translation>Neue Sammlung hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected collection</source>
        <translation>Ausgewählte Sammlung bearbeiten</translation>
    </message>
    <message>
        <source>Confirm deleting selected collection</source>
        <translation>Löschen der ausgewählten Sammlung bestätigen</translation>
    </message>
    <message>
        <source>Please confirm that you want to delete the selected collection. Deleting this record will remove it from all assigned items!</source>
        <translation>Bitte bestätigen Sie, dass Sie die ausgewählte Sammlung löschen möchten. Durch das Löschen dieses Eintrags wird er aus allen zugeordneten Gegenständen entfernt!</translation>
    </message>
    <message>
        <source>Edit ...</source>
        <translation>Bearbeiten...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Show in Inventory</source>
        <translation>Im Inventar anzeigen</translation>
    </message>
    <message>
        <source>Multiple (%1) rooms</source>
        <translation>Mehrere (%1) Räume</translation>
    </message>
    <message>
        <source>Multiple (%1) collections</source>
        <translation>Mehrere (%1) Sammlungen</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Räume</translation>
    </message>
    <message>
        <source>Room items</source>
        <translation>Gegenstände im Raum</translation>
    </message>
    <message>
        <source>Delete selected room</source>
        <translation>Ausgewählten Raum löschen</translation>
    </message>
    <message>
        <source>Add a new room</source>
        <translation>Neuen Raum hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected room</source>
        <translation>Ausgewählten Raum bearbeiten</translation>
    </message>
    <message>
        <source>Confirm deleting selected room</source>
        <translation>Löschen des ausgewählten Raums bestätigen</translation>
    </message>
    <message>
        <source>Please confirm that you want to delete the selected room. Deleting this record will remove it from all assigned items!</source>
        <translation>Bitte bestätigen Sie, dass Sie den ausgewählten Raum löschen möchten. Durch das Löschen dieses Eintrags wird er aus allen zugeordneten Gegenständen entfernt!</translation>
    </message>
</context>
<context>
    <name>PrefGeneric_SBVC</name>
    <message>
        <source>Purchase prices are per unit</source>
        <translation>Kaufpreise gelten je Stück</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Inventory Items</source>
        <translation>Inventargegenstände</translation>
    </message>
    <message>
        <source>Show the welcome page at start</source>
        <translation>Beim Start die Willkommensseite zeigen</translation>
    </message>
    <message>
        <source>Tell me when an update is available</source>
        <translation>Mitteilen, wenn eine neue Version verfügbar ist</translation>
    </message>
    <message>
        <source>Send anonymous usage and crash data</source>
        <translation>Anonyme Nutzungs- und Absturzdaten senden</translation>
    </message>
    <message>
        <source>Track the value of new items</source>
        <translation>Wert neuer Gegenstände verfolgen</translation>
    </message>
    <message>
        <source>This inventory</source>
        <translation>Dieses Inventar</translation>
    </message>
    <message>
        <source>Custom %1</source>
        <translation>Eigenes Feld %1</translation>
    </message>
    <message>
        <source>Label of custom field %1:</source>
        <translation>Bezeichnung des eigenen Felds %1:</translation>
    </message>
    <message>
        <source>Weight unit:</source>
        <translation>Gewichtseinheit:</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Appearance:</source>
        <translation>Erscheinungsbild:</translation>
    </message>
    <message>
        <source>A new language applies at the next start.</source>
        <translation>Eine neue Sprache gilt ab dem nächsten Start.</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Start with:</source>
        <translation>Starten mit:</translation>
    </message>
    <message>
        <source>What is sent?</source>
        <translation>Was wird gesendet?</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Exchange with the companion app</source>
        <translation>Austausch mit der Begleit-App</translation>
    </message>
</context>
<context>
    <name>PrefItems_SBVC</name>
    <message>
        <source>Purchase Price</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Replacement Cost</source>
        <translation>Wiederbeschaffungskosten</translation>
    </message>
    <message>
        <source>Logged Value</source>
        <translation>Erfasster Wert</translation>
    </message>
    <message>
        <source>The value that the item lists show and sort by. The logged value is the one of the monthly value snapshots.</source>
        <translation>Der Wert, den die Gegenstandslisten zeigen und nach dem sie sortieren. Der erfasste Wert ist der aus den monatlichen Wertständen.</translation>
    </message>
    <message>
        <source>Item value:</source>
        <translation>Wert eines Gegenstands:</translation>
    </message>
    <message>
        <source>Inventory Items</source>
        <translation>Inventargegenstände</translation>
    </message>
</context>
<context>
    <name>PrefSecurity_SBVC</name>
    <message>
        <source>Lock the application with a password</source>
        <translation>Anwendung mit einem Passwort sperren</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Repeat password:</source>
        <translation>Passwort wiederholen:</translation>
    </message>
    <message>
        <source>Hint:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Shown after the second wrong password</source>
        <translation>Erscheint nach dem zweiten falschen Passwort</translation>
    </message>
    <message>
        <source>Please enter a password.</source>
        <translation>Bitte geben Sie ein Passwort ein.</translation>
    </message>
    <message>
        <source>Passwords don&apos;t match!</source>
        <translation>Die Passwörter stimmen nicht überein!</translation>
    </message>
    <message>
        <source>Please enter a password hint.</source>
        <translation>Bitte geben Sie einen Passworthinweis ein.</translation>
    </message>
    <message>
        <source>Password information could not be saved.</source>
        <translation>Die Passwortangaben konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Password information saved successfully.</source>
        <translation>Die Passwortangaben wurden gespeichert.</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Sicherheit</translation>
    </message>
</context>
<context>
    <name>PreviewPanel</name>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
</context>
<context>
    <name>PrintPageModel</name>
    <message>
        <source>Inventory Value History</source>
        <translation>Wertverlauf des Inventars</translation>
    </message>
    <message>
        <source>Assets/Liabilities History</source>
        <translation>Verlauf von Vermögen und Verbindlichkeiten</translation>
    </message>
    <message>
        <source>Asset Category History - %1</source>
        <translation>Verlauf der Vermögenskategorie – %1</translation>
    </message>
    <message>
        <source>Liability Category History - %1</source>
        <translation>Verlauf der Verbindlichkeitskategorie – %1</translation>
    </message>
</context>
<context>
    <name>PrintQueue</name>
    <message>
        <source>The print system is not running.</source>
        <translation>Das Drucksystem läuft nicht.</translation>
    </message>
</context>
<context>
    <name>PrivacyPolicyVC</name>
    <message>
        <source>Usage and crash reports</source>
        <translation>Nutzungs- und Absturzberichte</translation>
    </message>
    <message>
        <source>This setting would let Stowbook send anonymous reports of how its screens are used and of crashes, never your records, photos or documents. This version for Linux has no reporting service built in: it sends nothing, whichever way the setting is. Your choice is kept for a version that has one.</source>
        <translation>Mit dieser Einstellung würde Stowbook anonyme Berichte darüber senden, wie seine Ansichten genutzt werden und wann es abstürzt, niemals aber Ihre Einträge, Fotos oder Dokumente. Diese Version für Linux hat keinen Berichtsdienst eingebaut: Sie sendet nichts, wie auch immer die Einstellung steht. Ihre Wahl wird für eine Version aufbewahrt, die einen solchen Dienst hat.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ProgressHud</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>QIODevice</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>QNCategoryLogCellView</name>
    <message numerus="yes">
        <source>Total for %Ln unit(s)</source>
        <translation>
            <numerusform>Summe für %Ln Stück</numerusform>
            <numerusform>Summe für %Ln Stück</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QNCategoryLogsController</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>QNData</name>
    <message>
        <source>%1 (copy)</source>
        <translation>%1 (Kopie)</translation>
    </message>
    <message>
        <source>The backup was restored, but the list of inventories could not be written, so inventories made since the backup may be missing from it: %1</source>
        <translation>Die Sicherung wurde wiederhergestellt, aber die Liste der Inventare konnte nicht geschrieben werden; Inventare, die seit der Sicherung angelegt wurden, fehlen darin womöglich: %1</translation>
    </message>
    <message>
        <source>Inventories in the backup: %1.</source>
        <translation>Inventare in der Sicherung: %1.</translation>
    </message>
    <message>
        <source>The sample inventory is now the primary inventory &quot;%1&quot;, which is open.</source>
        <translation>Das Beispielinventar ist jetzt das Hauptinventar „%1“, das geöffnet ist.</translation>
    </message>
    <message>
        <source>No primary inventory from before the sample data is kept.</source>
        <translation>Es ist kein Hauptinventar aus der Zeit vor den Beispieldaten aufbewahrt.</translation>
    </message>
    <message>
        <source>The kept copy &quot;%1&quot; cannot be read: %2</source>
        <translation>Die aufbewahrte Kopie „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The primary data file cannot be written: %1</source>
        <translation>Die Datendatei des Hauptinventars kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The inventory was not opened. %1</source>
        <translation>Das Inventar wurde nicht geöffnet. %1</translation>
    </message>
    <message>
        <source>ZIP error - a backup cannot be saved inside the data folder it backs up: %1</source>
        <translation>ZIP-Fehler – eine Sicherung kann nicht in dem Datenordner gespeichert werden, den sie sichert: %1</translation>
    </message>
    <message>
        <source>A backup is being restored; the inventory was not saved.</source>
        <translation>Gerade wird eine Sicherung wiederhergestellt; das Inventar wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Your earlier primary inventory was kept as &quot;%1&quot;.</source>
        <translation>Ihr bisheriges Hauptinventar wurde als „%1“ aufbewahrt.</translation>
    </message>
    <message>
        <source>The data file that could not be read cannot be kept as &quot;%1&quot;: %2</source>
        <translation>Die unlesbare Datendatei kann nicht als „%1“ aufbewahrt werden: %2</translation>
    </message>
    <message>
        <source>There is no open inventory to save.</source>
        <translation>Es ist kein Inventar geöffnet, das gespeichert werden könnte.</translation>
    </message>
    <message>
        <source>The archive is not a backup of an inventory: it holds neither &quot;%1&quot; nor &quot;%2&quot;.</source>
        <translation>Das Archiv ist keine Sicherung eines Inventars: Es enthält weder „%1“ noch „%2“.</translation>
    </message>
    <message>
        <source>no inventory in it</source>
        <translation>sie enthält kein Inventar</translation>
    </message>
    <message>
        <source>The backup&apos;s data file &quot;%1&quot; cannot be read: %2</source>
        <translation>Die Datendatei „%1“ der Sicherung kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>it does not hold a JSON object</source>
        <translation>sie enthält kein JSON-Objekt</translation>
    </message>
    <message>
        <source>The backup&apos;s inventory list &quot;%1&quot; cannot be read: %2</source>
        <translation>Die Inventarliste „%1“ der Sicherung kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>not a file inside the image folder</source>
        <translation>keine Datei im Bilderordner</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine normale Datei</translation>
    </message>
    <message>
        <source>not a picture</source>
        <translation>kein Bild</translation>
    </message>
    <message>
        <source>a relative path needs an image folder</source>
        <translation>ein relativer Pfad braucht einen Bilderordner</translation>
    </message>
    <message>
        <source>the file cannot be found</source>
        <translation>die Datei ist nicht zu finden</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>„%1“: %2</translation>
    </message>
    <message>
        <source>Warning: Nothing to import - first line of the CSV file should describe data fields.</source>
        <translation>Warnung: Nichts zu importieren – die erste Zeile der CSV-Datei sollte die Datenfelder beschreiben.</translation>
    </message>
    <message>
        <source>Unable to open selected file!</source>
        <translation>Die ausgewählte Datei kann nicht geöffnet werden!</translation>
    </message>
    <message>
        <source>The file is too large to import (%1; at most %2).</source>
        <translation>Die Datei ist zu groß für den Import (%1; höchstens %2).</translation>
    </message>
    <message>
        <source>Another inventory was opened during the import; nothing was imported.</source>
        <translation>Während des Imports wurde ein anderes Inventar geöffnet; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>No inventory is open.</source>
        <translation>Es ist kein Inventar geöffnet.</translation>
    </message>
    <message>
        <source>Error creating the Backups folder in the cloud drive folder</source>
        <translation>Fehler beim Erstellen des Ordners „Backups“ im Cloud-Laufwerksordner</translation>
    </message>
    <message>
        <source>Unable to create backup.</source>
        <translation>Die Sicherung kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Unable to copy backup file to the cloud drive folder</source>
        <translation>Die Sicherungsdatei kann nicht in den Cloud-Laufwerksordner kopiert werden</translation>
    </message>
    <message>
        <source>Operation was unsuccessful.</source>
        <translation>Der Vorgang war nicht erfolgreich.</translation>
    </message>
    <message>
        <source>Unable to restore selected file! %1</source>
        <translation>Die ausgewählte Datei kann nicht wiederhergestellt werden! %1</translation>
    </message>
    <message>
        <source>The backup holds no inventory: there is no &quot;%1&quot; in it.</source>
        <translation>Die Sicherung enthält kein Inventar: „%1“ ist nicht darin.</translation>
    </message>
    <message>
        <source>The backup holds several inventories, but neither the open one nor the primary one.</source>
        <translation>Die Sicherung enthält mehrere Inventare, aber weder das geöffnete noch das Hauptinventar.</translation>
    </message>
    <message>
        <source>Its data file &quot;%1&quot; cannot be read: %2</source>
        <translation>Ihre Datendatei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Stowbook (own version %1).json</source>
        <translation>Stowbook (eigene Version %1).json</translation>
    </message>
    <message>
        <source>The data file &quot;%1&quot; was changed by another program since it was opened, so it was not overwritten.</source>
        <translation>Die Datendatei „%1“ wurde seit dem Öffnen von einem anderen Programm geändert und darum nicht überschrieben.</translation>
    </message>
    <message>
        <source>Your version could not be saved beside it either: %1</source>
        <translation>Ihre Fassung konnte auch nicht daneben gesichert werden: %1</translation>
    </message>
    <message>
        <source>Your version is saved beside it as &quot;%1&quot;.</source>
        <translation>Ihre Fassung ist daneben als „%1“ gesichert.</translation>
    </message>
    <message>
        <source>The application ended during a restore of a backup.</source>
        <translation>Das Programm wurde während der Wiederherstellung einer Sicherung beendet.</translation>
    </message>
    <message>
        <source>The restore has now been finished: the inventory holds the backup&apos;s data.</source>
        <translation>Die Wiederherstellung wurde jetzt abgeschlossen: Das Inventar enthält die Daten der Sicherung.</translation>
    </message>
    <message>
        <source>The restore could not be finished and has been undone: the inventory holds the data it held before the restore.</source>
        <translation>Die Wiederherstellung konnte nicht abgeschlossen werden und wurde rückgängig gemacht: Das Inventar enthält die Daten von vor der Wiederherstellung.</translation>
    </message>
    <message>
        <source>The restore could be neither finished nor undone, so the inventory may hold a mix of the backup&apos;s files and earlier ones. The files it replaced are kept in &quot;%1&quot;.</source>
        <translation>Die Wiederherstellung konnte weder abgeschlossen noch rückgängig gemacht werden; das Inventar kann daher Dateien der Sicherung und frühere gemischt enthalten. Die ersetzten Dateien liegen in „%1“.</translation>
    </message>
    <message>
        <source>Every name for today&apos;s backup is taken in the cloud drive folder&apos;s Backups folder.</source>
        <translation>Im Ordner „Backups“ des Cloud-Laufwerks sind alle Namen für die heutige Sicherung vergeben.</translation>
    </message>
    <message>
        <source>Unable to create the folder &quot;%1&quot;: %2</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>The inventory &quot;%1&quot; cannot be opened: its data file &quot;%2&quot; is missing. The primary inventory is open instead.</source>
        <translation>Das Inventar „%1“ kann nicht geöffnet werden: Seine Datendatei „%2“ fehlt. Stattdessen ist das Hauptinventar geöffnet.</translation>
    </message>
    <message>
        <source>Stowbook (other program&apos;s version %1).json</source>
        <translation>Stowbook (Version des anderen Programms %1).json</translation>
    </message>
    <message>
        <source>The other program&apos;s version of the data file cannot be kept as &quot;%1&quot;, so nothing was written over it: %2</source>
        <translation>Die Version des anderen Programms kann nicht als „%1“ aufbewahrt werden, daher wurde nichts überschrieben: %2</translation>
    </message>
    <message>
        <source>Restoring replaces the records of the backup&apos;s inventories with those saved in it.</source>
        <translation>Die Wiederherstellung ersetzt die Datensätze der Inventare in der Sicherung durch die dort gespeicherten.</translation>
    </message>
    <message>
        <source>The open inventory %1 is not in the backup and stays as it is; the window then opens %2.</source>
        <translation>Das geöffnete Inventar %1 ist nicht in der Sicherung und bleibt unverändert; das Fenster öffnet danach %2.</translation>
    </message>
    <message>
        <source>The data file cannot be kept before it is replaced: %1</source>
        <translation>Die Datendatei kann nicht aufbewahrt werden, bevor sie ersetzt wird: %1</translation>
    </message>
    <message>
        <source>The sample inventory &quot;trial_dataset.zip&quot; is missing.</source>
        <translation>Das Beispielinventar „trial_dataset.zip“ fehlt.</translation>
    </message>
    <message>
        <source>The cloud drive folder cannot be reached. Is it chosen in %1, and is the drive connected?</source>
        <translation>Der Cloud-Laufwerksordner ist nicht erreichbar. Ist er unter %1 gewählt und das Laufwerk verbunden?</translation>
    </message>
    <message>
        <source>Is the cloud drive folder chosen in %1?</source>
        <translation>Ist der Cloud-Laufwerksordner unter %1 gewählt?</translation>
    </message>
    <message>
        <source>The file holds only its title line and no rows to import.</source>
        <translation>Die Datei enthält nur ihre Titelzeile und keine Zeilen zum Importieren.</translation>
    </message>
    <message>
        <source>No column is imported into the field &quot;%1&quot;, so the import would make no item. Choose &quot;%1&quot; for the column that holds the names of the items.</source>
        <translation>Keine Spalte wird in das Feld „%1“ importiert, daher würde der Import keinen Gegenstand anlegen. Wählen Sie „%1“ für die Spalte, die die Namen der Gegenstände enthält.</translation>
    </message>
    <message>
        <source>The backup&apos;s data file &quot;%1&quot; holds no inventory records that can be read: the backup is damaged, or a file of another kind lies under that name. Nothing was changed.</source>
        <translation>Die Datendatei „%1“ der Sicherung enthält keine lesbaren Einträge eines Inventars: Die Sicherung ist beschädigt, oder unter diesem Namen liegt eine Datei anderer Art. Es wurde nichts geändert.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s)</source>
        <comment>values of</comment>
        <translation>
            <numerusform>%Ln Gegenstand</numerusform>
            <numerusform>%Ln Gegenständen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln record(s)</source>
        <comment>values of</comment>
        <translation>
            <numerusform>%Ln Eintrag</numerusform>
            <numerusform>%Ln Einträgen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln value(s) of %1 could not be read; they are kept as they are.</source>
        <translation>
            <numerusform>%Ln Wert von %1 konnte nicht gelesen werden; er bleibt erhalten, wie er ist.</numerusform>
            <numerusform>%Ln Werte von %1 konnten nicht gelesen werden; sie bleiben erhalten, wie sie sind.</numerusform>
        </translation>
    </message>
    <message>
        <source>Among them: %1.</source>
        <translation>Darunter: %1.</translation>
    </message>
    <message numerus="yes">
        <source>The data file holds %Ln entry(ies) that this version does not know; they are kept as they are.</source>
        <translation>
            <numerusform>Die Datendatei enthält %Ln Angabe, die diese Version nicht kennt; sie bleibt erhalten, wie sie ist.</numerusform>
            <numerusform>Die Datendatei enthält %Ln Angaben, die diese Version nicht kennt; sie bleiben erhalten, wie sie sind.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln item(s) share an ID with another item: %1.</source>
        <translation>
            <numerusform>%Ln Gegenstand teilt seine ID mit einem anderen Gegenstand: %1.</numerusform>
            <numerusform>%Ln Gegenstände teilen ihre ID mit einem anderen Gegenstand: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln record(s) share an ID with another record of their kind.</source>
        <translation>
            <numerusform>%Ln Eintrag teilt seine ID mit einem anderen Eintrag derselben Art.</numerusform>
            <numerusform>%Ln Einträge teilen ihre ID mit einem anderen Eintrag derselben Art.</numerusform>
        </translation>
    </message>
    <message>
        <source>Among them the items %1.</source>
        <translation>Darunter die Gegenstände %1.</translation>
    </message>
    <message>
        <source>Each is kept; changing or deleting one leaves the others as they are.</source>
        <translation>Alle bleiben erhalten; wer einen davon ändert oder löscht, lässt die anderen, wie sie sind.</translation>
    </message>
</context>
<context>
    <name>QNEditorImageView</name>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
</context>
<context>
    <name>QNEntryViewController</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>EDIT</source>
        <translation>BEARBEITEN</translation>
    </message>
    <message>
        <source>NEW</source>
        <translation>NEU</translation>
    </message>
    <message>
        <source>ERROR: %1 is not a valid amount!</source>
        <translation>FEHLER: %1 ist kein gültiger Betrag!</translation>
    </message>
    <message numerus="yes">
        <source>Also keeps the recorded values of %Ln deleted item(s).</source>
        <translation>
            <numerusform>Behält auch den erfassten Wert von %Ln gelöschten Gegenstand.</numerusform>
            <numerusform>Behält auch die erfassten Werte von %Ln gelöschten Gegenständen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QNP_Model</name>
    <message>
        <source>The data file is not valid JSON (%1 at offset %2).</source>
        <translation>Die Datendatei ist kein gültiges JSON (%1 an Position %2).</translation>
    </message>
    <message>
        <source>The data file does not hold a JSON object.</source>
        <translation>Die Datendatei enthält kein JSON-Objekt.</translation>
    </message>
</context>
<context>
    <name>QNPrintViewController</name>
    <message>
        <source>Print Chart</source>
        <translation>Diagramm drucken</translation>
    </message>
    <message>
        <source>The chart could not be printed.</source>
        <translation>Das Diagramm konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>Print now</source>
        <translation>Jetzt drucken</translation>
    </message>
    <message>
        <source>Month:</source>
        <translation>Monat:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Jahr:</translation>
    </message>
    <message>
        <source>Net value:</source>
        <translation>Nettowert:</translation>
    </message>
    <message>
        <source>Change:</source>
        <translation>Änderung:</translation>
    </message>
    <message>
        <source>Assets:</source>
        <translation>Vermögen:</translation>
    </message>
    <message>
        <source>Liabilities:</source>
        <translation>Verbindlichkeiten:</translation>
    </message>
    <message>
        <source>Change since the start of the year:</source>
        <translation>Änderung seit Jahresbeginn:</translation>
    </message>
    <message>
        <source>Change against a year before:</source>
        <translation>Änderung gegenüber dem Vorjahr:</translation>
    </message>
    <message>
        <source>Goal:</source>
        <translation>Ziel:</translation>
    </message>
</context>
<context>
    <name>QuestionContent</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>RBLAskDeleteCategoryViewController</name>
    <message>
        <source>Delete inventory items?</source>
        <translation>Inventargegenstände löschen?</translation>
    </message>
    <message>
        <source>These items will be deleted:</source>
        <translation>Diese Gegenstände werden gelöscht:</translation>
    </message>
    <message numerus="yes">
        <source>%Ln photo(s) and document(s), with their files</source>
        <translation>
            <numerusform>%Ln Foto oder Dokument, mit seiner Datei</numerusform>
            <numerusform>%Ln Fotos und Dokumente, mit ihren Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln event(s)</source>
        <translation>
            <numerusform>%Ln Termin</numerusform>
            <numerusform>%Ln Termine</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln journal entry(ies)</source>
        <translation>
            <numerusform>%Ln Journaleintrag</numerusform>
            <numerusform>%Ln Journaleinträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln loan(s)</source>
        <translation>
            <numerusform>%Ln Ausleihe</numerusform>
            <numerusform>%Ln Ausleihen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln insurance policy(ies)</source>
        <translation>
            <numerusform>%Ln Versicherungspolice</numerusform>
            <numerusform>%Ln Versicherungspolicen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln claim(s)</source>
        <translation>
            <numerusform>%Ln Schadensfall</numerusform>
            <numerusform>%Ln Schadensfälle</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln value(s) recorded in monthly snapshots, taken off their totals</source>
        <translation>
            <numerusform>%Ln in einem monatlichen Wertestand erfasster Wert, von dessen Summe abgezogen</numerusform>
            <numerusform>%Ln in monatlichen Werteständen erfasste Werte, von deren Summen abgezogen</numerusform>
        </translation>
    </message>
    <message>
        <source>With them go:</source>
        <translation>Mit ihnen werden gelöscht:</translation>
    </message>
    <message>
        <source>Delete inventory item?</source>
        <translation>Inventargegenstand löschen?</translation>
    </message>
    <message>
        <source>This item will be deleted:</source>
        <translation>Dieser Gegenstand wird gelöscht:</translation>
    </message>
    <message>
        <source>With it go:</source>
        <translation>Mit ihm werden gelöscht:</translation>
    </message>
</context>
<context>
    <name>RBLAskDeleteClaimViewController</name>
    <message>
        <source>Delete claim?</source>
        <translation>Schadensfall löschen?</translation>
    </message>
    <message>
        <source>This claim will be deleted:</source>
        <translation>Dieser Schadensfall wird gelöscht:</translation>
    </message>
</context>
<context>
    <name>RBLAskDeleteDocumentViewController</name>
    <message>
        <source>Delete?</source>
        <translation>Löschen?</translation>
    </message>
    <message>
        <source>These photos or documents will be deleted with their files:</source>
        <translation>Diese Fotos oder Dokumente werden mit ihren Dateien gelöscht:</translation>
    </message>
</context>
<context>
    <name>RBLAskDeleteEventViewController</name>
    <message>
        <source>Delete event?</source>
        <translation>Termin löschen?</translation>
    </message>
    <message>
        <source>This event and its reminder will be deleted:</source>
        <translation>Dieser Termin und seine Erinnerung werden gelöscht:</translation>
    </message>
</context>
<context>
    <name>RBLAskDeleteFileViewController</name>
    <message>
        <source>Delete the stored file?</source>
        <translation>Gespeicherte Datei löschen?</translation>
    </message>
    <message>
        <source>This file will be deleted from the inventory&apos;s folder:</source>
        <translation>Diese Datei wird aus dem Ordner des Inventars gelöscht:</translation>
    </message>
</context>
<context>
    <name>RBLAskDeleteInsuranceViewController</name>
    <message>
        <source>Delete insurance policy?</source>
        <translation>Versicherungspolice löschen?</translation>
    </message>
    <message>
        <source>This policy will be deleted; its claims are kept:</source>
        <translation>Diese Police wird gelöscht; ihre Schadensfälle bleiben erhalten:</translation>
    </message>
</context>
<context>
    <name>RBLAskDeleteJournalViewController</name>
    <message>
        <source>Delete journal entry?</source>
        <translation>Journaleintrag löschen?</translation>
    </message>
    <message>
        <source>This journal entry will be deleted:</source>
        <translation>Dieser Journaleintrag wird gelöscht:</translation>
    </message>
</context>
<context>
    <name>RBLAskDeleteLoanVC</name>
    <message>
        <source>Delete loan?</source>
        <translation>Verleih löschen?</translation>
    </message>
    <message>
        <source>This loan record will be deleted:</source>
        <translation>Dieser Verleih wird gelöscht:</translation>
    </message>
</context>
<context>
    <name>RBLAskDuplicateCategoryViewController</name>
    <message>
        <source>Duplicate inventory item?</source>
        <translation>Inventargegenstand duplizieren?</translation>
    </message>
    <message>
        <source>A copy of this item will be added at the end of the list:</source>
        <translation>Eine Kopie dieses Gegenstands wird am Ende der Liste hinzugefügt:</translation>
    </message>
    <message>
        <source>Duplicate the documents too</source>
        <translation>Auch die Dokumente duplizieren</translation>
    </message>
    <message>
        <source>The copy will have no photos or documents.</source>
        <translation>Die Kopie wird keine Fotos oder Dokumente haben.</translation>
    </message>
</context>
<context>
    <name>RBLAskExportFileViewController</name>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Copy the selected photos and documents into this folder:</source>
        <translation>Die gewählten Fotos und Dokumente in diesen Ordner kopieren:</translation>
    </message>
    <message>
        <source>No folder chosen</source>
        <translation>Kein Ordner gewählt</translation>
    </message>
    <message>
        <source>Choose Folder...</source>
        <translation>Ordner wählen …</translation>
    </message>
    <message>
        <source>Select the export folder</source>
        <translation>Exportordner wählen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
</context>
<context>
    <name>RecordEditor</name>
    <message>
        <source>ERROR: %1 is not a valid amount!</source>
        <translation>FEHLER: %1 ist kein gültiger Betrag!</translation>
    </message>
    <message>
        <source>ERROR: %1 is not a valid date!</source>
        <translation>FEHLER: „%1“ ist kein gültiges Datum!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>For &quot;%1&quot;</source>
        <translation>Für „%1“</translation>
    </message>
</context>
<context>
    <name>RecordGoneOffer</name>
    <message>
        <source>This record is no longer in the inventory: it was deleted, or the inventory was reloaded or replaced. Nothing was saved.</source>
        <translation>Dieser Eintrag ist nicht mehr im Inventar: Er wurde gelöscht, oder das Inventar wurde neu geladen oder ersetzt. Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Save what you typed as a new record?</source>
        <translation>Das Eingegebene als neuen Eintrag speichern?</translation>
    </message>
    <message>
        <source>Save as New Record</source>
        <translation>Als neuen Eintrag speichern</translation>
    </message>
    <message>
        <source>Discard Changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Keep Editing</source>
        <translation>Weiter bearbeiten</translation>
    </message>
    <message>
        <source>The item or location this record is for is no longer in the inventory: it was deleted, or the inventory was reloaded or replaced. Nothing was saved.</source>
        <translation>Der Gegenstand oder Ort, zu dem dieser Eintrag gehört, ist nicht mehr im Inventar: Er wurde gelöscht, oder das Inventar wurde neu geladen oder ersetzt. Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>The inventory this was made from is no longer open: it was reloaded or replaced. Nothing was saved.</source>
        <translation>Das Inventar, aus dem dies stammt, ist nicht mehr geöffnet: Es wurde neu geladen oder ersetzt. Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Discard your changes?</source>
        <translation>Änderungen verwerfen?</translation>
    </message>
</context>
<context>
    <name>RecordListScreen</name>
    <message>
        <source>Edit ...</source>
        <translation>Bearbeiten ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Show in Inventory</source>
        <translation>Im Inventar anzeigen</translation>
    </message>
    <message>
        <source>Value History ...</source>
        <translation>Wertverlauf ...</translation>
    </message>
    <message>
        <source>Multiple (%1) tags</source>
        <translation>Mehrere (%1) Schlagwörter</translation>
    </message>
    <message>
        <source>Multiple (%1) packing lists</source>
        <translation>Mehrere (%1) Packlisten</translation>
    </message>
    <message>
        <source>Multiple (%1) contacts</source>
        <translation>Mehrere (%1) Kontakte</translation>
    </message>
    <message>
        <source>Inventory Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Tagged items</source>
        <translation>Gegenstände mit Schlagwort</translation>
    </message>
    <message>
        <source>Delete selected tag</source>
        <translation>Ausgewähltes Schlagwort löschen</translation>
    </message>
    <message>
        <source>Add a new tag</source>
        <translation>Ein neues Schlagwort hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected tag</source>
        <translation>Ausgewähltes Schlagwort bearbeiten</translation>
    </message>
    <message>
        <source>Packing Lists</source>
        <translation>Packlisten</translation>
    </message>
    <message>
        <source>Items on the list</source>
        <translation>Gegenstände auf der Liste</translation>
    </message>
    <message>
        <source>Delete selected Packing List</source>
        <translation>Ausgewählte Packliste löschen</translation>
    </message>
    <message>
        <source>Add a new Packing List</source>
        <translation>Neue Packliste hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected Packing List</source>
        <translation>Ausgewählte Packliste bearbeiten</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Items of the contact</source>
        <translation>Gegenstände des Kontakts</translation>
    </message>
    <message>
        <source>Delete selected contact</source>
        <translation>Ausgewählten Kontakt löschen</translation>
    </message>
    <message>
        <source>Add a new contact</source>
        <translation>Neuen Kontakt hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected contact</source>
        <translation>Ausgewählten Kontakt bearbeiten</translation>
    </message>
</context>
<context>
    <name>ReportFilters</name>
    <message>
        <source>Location: %1</source>
        <translation>Ort: %1</translation>
    </message>
    <message>
        <source>Room: %1</source>
        <translation>Raum: %1</translation>
    </message>
    <message>
        <source>Collection: %1</source>
        <translation>Sammlung: %1</translation>
    </message>
    <message>
        <source>Tag: %1</source>
        <translation>Schlagwort: %1</translation>
    </message>
    <message>
        <source>Purchased between %1 and %2</source>
        <translation>Gekauft zwischen %1 und %2</translation>
    </message>
    <message>
        <source>No item for this report is at the location “%1”.</source>
        <translation>Kein Gegenstand dieses Berichts ist am Ort „%1“.</translation>
    </message>
    <message>
        <source>No item for this report is in the room “%1”.</source>
        <translation>Kein Gegenstand dieses Berichts ist im Raum „%1“.</translation>
    </message>
    <message>
        <source>No item for this report belongs to the collection “%1”.</source>
        <translation>Kein Gegenstand dieses Berichts gehört zur Sammlung „%1“.</translation>
    </message>
    <message>
        <source>No item for this report has the tag “%1”.</source>
        <translation>Kein Gegenstand dieses Berichts hat das Schlagwort „%1“.</translation>
    </message>
    <message>
        <source>No item for this report was purchased between %1 and %2.</source>
        <translation>Kein Gegenstand dieses Berichts wurde zwischen %1 und %2 gekauft.</translation>
    </message>
    <message>
        <source>No item for this report passes all of these filters together.</source>
        <translation>Kein Gegenstand dieses Berichts erfüllt alle diese Filter zugleich.</translation>
    </message>
</context>
<context>
    <name>ReportGrouping</name>
    <message>
        <source>(undefined)</source>
        <translation>(undefined)</translation>
    </message>
</context>
<context>
    <name>ReportInvoice</name>
    <message>
        <source>its document is no longer in the inventory</source>
        <translation>ihr Dokument ist nicht mehr im Inventar</translation>
    </message>
    <message>
        <source>no file is attached to it</source>
        <translation>ihr ist keine Datei angehängt</translation>
    </message>
    <message>
        <source>its file lies outside the inventory&apos;s folder</source>
        <translation>ihre Datei liegt außerhalb des Inventarordners</translation>
    </message>
    <message>
        <source>its file is missing</source>
        <translation>ihre Datei fehlt</translation>
    </message>
    <message>
        <source>its picture is too large to print</source>
        <translation>ihr Bild ist zu groß zum Drucken</translation>
    </message>
    <message>
        <source>its file is neither a picture nor a PDF document</source>
        <translation>ihre Datei ist weder ein Bild noch ein PDF-Dokument</translation>
    </message>
    <message>
        <source>Invoice for: %1 (page %2 of %3)</source>
        <translation>Rechnung für: %1 (Seite %2 von %3)</translation>
    </message>
    <message>
        <source>Invoice for: %1</source>
        <translation>Rechnung für: %1</translation>
    </message>
    <message>
        <source>Page %1 of the invoice is not printed; it is in the invoice&apos;s own file.</source>
        <translation>Seite %1 der Rechnung ist nicht gedruckt; sie steht in der Datei der Rechnung.</translation>
    </message>
    <message>
        <source>Pages %1 to %2 of the invoice are not printed; they are in the invoice&apos;s own file.</source>
        <translation>Die Seiten %1 bis %2 der Rechnung sind nicht gedruckt; sie stehen in der Datei der Rechnung.</translation>
    </message>
    <message>
        <source>the PDF document is damaged</source>
        <translation>das PDF-Dokument ist beschädigt</translation>
    </message>
    <message>
        <source>its picture cannot be read</source>
        <translation>ihr Bild kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The invoice of %1 cannot be printed: %2.</source>
        <translation>Die Rechnung von %1 kann nicht gedruckt werden: %2.</translation>
    </message>
    <message>
        <source>The invoice of %1, “%2”, cannot be printed: %3.</source>
        <translation>Die Rechnung von %1, „%2“, kann nicht gedruckt werden: %3.</translation>
    </message>
</context>
<context>
    <name>ReportKinds</name>
    <message>
        <source>Stowbook Item List Report</source>
        <translation>Stowbook-Gegenstandsliste</translation>
    </message>
    <message>
        <source>Item List Report</source>
        <translation>Gegenstandsliste</translation>
    </message>
    <message>
        <source>Stowbook Comprehensive Report</source>
        <translation>Ausführlicher Stowbook-Bericht</translation>
    </message>
    <message>
        <source>Comprehensive Report</source>
        <translation>Ausführlicher Bericht</translation>
    </message>
    <message>
        <source>Stowbook Warranty Report</source>
        <translation>Stowbook-Garantiebericht</translation>
    </message>
    <message>
        <source>Warranty Report</source>
        <translation>Garantiebericht</translation>
    </message>
    <message>
        <source>Stowbook Summary Report</source>
        <translation>Stowbook-Übersichtsbericht</translation>
    </message>
    <message>
        <source>Summary Report</source>
        <translation>Übersichtsbericht</translation>
    </message>
    <message>
        <source>Stowbook Photo/Document Report</source>
        <translation>Stowbook-Bericht Fotos/Dokumente</translation>
    </message>
    <message>
        <source>Photo List Report</source>
        <translation>Fotoliste</translation>
    </message>
    <message>
        <source>Stowbook Estate Report</source>
        <translation>Stowbook-Nachlassbericht</translation>
    </message>
    <message>
        <source>Estate Report</source>
        <translation>Nachlassbericht</translation>
    </message>
    <message>
        <source>Stowbook Insurance Report</source>
        <translation>Stowbook-Versicherungsbericht</translation>
    </message>
    <message>
        <source>Insurance Report</source>
        <translation>Versicherungsbericht</translation>
    </message>
    <message>
        <source>Stowbook Loaned Items</source>
        <translation>Stowbook – Verliehene Gegenstände</translation>
    </message>
    <message>
        <source>Loan Report</source>
        <translation>Verleihbericht</translation>
    </message>
    <message>
        <source>Packing List Report</source>
        <translation>Packlistenbericht</translation>
    </message>
    <message>
        <source>StowbookReport_Inventory.pdf</source>
        <translation>Stowbook_Gegenstandsliste.pdf</translation>
    </message>
    <message>
        <source>StowbookReport_Comprehensive.pdf</source>
        <translation>Stowbook_Ausführlicher_Bericht.pdf</translation>
    </message>
    <message>
        <source>StowbookReport_Warranty.pdf</source>
        <translation>Stowbook_Garantiebericht.pdf</translation>
    </message>
    <message>
        <source>StowbookReport_Summary.pdf</source>
        <translation>Stowbook_Übersichtsbericht.pdf</translation>
    </message>
    <message>
        <source>StowbookReport_PhotoList.pdf</source>
        <translation>Stowbook_Fotoliste.pdf</translation>
    </message>
    <message>
        <source>StowbookReport_Estate.pdf</source>
        <translation>Stowbook_Nachlassbericht.pdf</translation>
    </message>
    <message>
        <source>StowbookReport_Insurance.pdf</source>
        <translation>Stowbook_Versicherungsbericht.pdf</translation>
    </message>
    <message>
        <source>StowbookReport_Loan.pdf</source>
        <translation>Stowbook_Verleihbericht.pdf</translation>
    </message>
    <message>
        <source>StowbookReport_PackingList.pdf</source>
        <translation>Stowbook_Packliste.pdf</translation>
    </message>
    <message>
        <source>Stowbook Claims Report</source>
        <translation>Stowbook-Schadensbericht</translation>
    </message>
    <message>
        <source>StowbookReport_Claims.pdf</source>
        <translation>Stowbook_Schadensbericht.pdf</translation>
    </message>
    <message>
        <source>Claims Report</source>
        <translation>Schadensbericht</translation>
    </message>
</context>
<context>
    <name>ReportLinePages</name>
    <message>
        <source>%1 (continued)</source>
        <translation>%1 (Fortsetzung)</translation>
    </message>
</context>
<context>
    <name>ReportPrinting</name>
    <message>
        <source>Print Report</source>
        <translation>Bericht drucken</translation>
    </message>
    <message>
        <source>The report could not be printed.</source>
        <translation>Der Bericht konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>The report file could not be read.</source>
        <translation>Die Berichtsdatei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The report has none of the pages asked for.</source>
        <translation>Der Bericht hat keine der gewünschten Seiten.</translation>
    </message>
    <message>
        <source>It has pages 1 to %1.</source>
        <translation>Er hat die Seiten 1 bis %1.</translation>
    </message>
    <message>
        <source>Printing ...</source>
        <translation>Drucken ...</translation>
    </message>
    <message>
        <source>The print queue took no job: %1</source>
        <translation>Die Druckwarteschlange hat keinen Auftrag angenommen: %1</translation>
    </message>
    <message>
        <source>The pages could not be written: %1</source>
        <translation>Die Seiten konnten nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>Die Datei konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>No file could be made for the print in %1.</source>
        <translation>In %1 konnte keine Datei für den Druck angelegt werden.</translation>
    </message>
</context>
<context>
    <name>ReportRenderer</name>
    <message>
        <source>The report&apos;s paper or margins cannot be used.</source>
        <translation>Papier oder Ränder des Berichts können nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The PDF document could not be started.</source>
        <translation>Das PDF-Dokument konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The report was cancelled.</source>
        <translation>Der Bericht wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>ReportViewer</name>
    <message>
        <source>Previous Page</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Single Page</source>
        <translation>Einzelseite</translation>
    </message>
    <message>
        <source>Two Pages</source>
        <translation>Zwei Seiten</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Page:</source>
        <translation>Seite:</translation>
    </message>
</context>
<context>
    <name>ReportViewerVC</name>
    <message>
        <source>An error happened while saving the report file.</source>
        <translation>Beim Speichern der Berichtsdatei ist ein Fehler aufgetreten.</translation>
    </message>
</context>
<context>
    <name>ReportsViewController</name>
    <message>
        <source> - All Locations -</source>
        <translation> - Alle Orte -</translation>
    </message>
    <message>
        <source> - All Rooms -</source>
        <translation> - Alle Räume -</translation>
    </message>
    <message>
        <source> - All Heirs -</source>
        <translation> - Alle Erben -</translation>
    </message>
    <message>
        <source> - All Collections -</source>
        <translation> - Alle Sammlungen -</translation>
    </message>
    <message>
        <source> - All Tags -</source>
        <translation> - Alle Schlagwörter -</translation>
    </message>
    <message>
        <source>Expire date between:</source>
        <translation>Ablaufdatum zwischen:</translation>
    </message>
    <message>
        <source>Claim date between:</source>
        <translation>Schadensdatum zwischen:</translation>
    </message>
    <message>
        <source>Item List</source>
        <translation>Gegenstandsliste</translation>
    </message>
    <message>
        <source>Comprehensive</source>
        <translation>Ausführlich</translation>
    </message>
    <message>
        <source>Warranty</source>
        <translation>Garantie</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Photo List</source>
        <translation>Fotoliste</translation>
    </message>
    <message>
        <source>Estate</source>
        <translation>Nachlass</translation>
    </message>
    <message>
        <source>Insurance</source>
        <translation>Versicherung</translation>
    </message>
    <message>
        <source>Loans</source>
        <translation>Ausleihen</translation>
    </message>
    <message>
        <source>Packing List</source>
        <translation>Packliste</translation>
    </message>
    <message>
        <source>Show or hide the filters and options</source>
        <translation>Filter und Optionen zeigen oder ausblenden</translation>
    </message>
    <message>
        <source>How to make reports</source>
        <translation>So erstellen Sie Berichte</translation>
    </message>
    <message>
        <source>Filter by:</source>
        <translation>Filtern nach:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>Room:</source>
        <translation>Raum:</translation>
    </message>
    <message>
        <source>Collection:</source>
        <translation>Sammlung:</translation>
    </message>
    <message>
        <source>Tag:</source>
        <translation>Schlagwort:</translation>
    </message>
    <message>
        <source>Values:</source>
        <translation>Werte:</translation>
    </message>
    <message>
        <source>Purchase Price</source>
        <translation>Kaufpreis</translation>
    </message>
    <message>
        <source>Replacement Cost</source>
        <translation>Wiederbeschaffungskosten</translation>
    </message>
    <message>
        <source>Logged Value</source>
        <translation>Erfasster Wert</translation>
    </message>
    <message>
        <source>Purchased between:</source>
        <translation>Gekauft zwischen:</translation>
    </message>
    <message>
        <source>Custom title</source>
        <translation>Eigener Titel</translation>
    </message>
    <message>
        <source>Generate Report</source>
        <translation>Bericht erstellen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Raum</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>Item images</source>
        <translation>Gegenstandsbilder</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Image size:</source>
        <translation>Bildgröße:</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Sortieren nach:</translation>
    </message>
    <message>
        <source>Third column:</source>
        <translation>Dritte Spalte:</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Custom Field</source>
        <translation>Eigenes Feld</translation>
    </message>
    <message>
        <source>Custom field:</source>
        <translation>Eigenes Feld:</translation>
    </message>
    <message>
        <source>Its total</source>
        <translation>Seine Summe</translation>
    </message>
    <message>
        <source>Total value</source>
        <translation>Gesamtwert</translation>
    </message>
    <message>
        <source>Quantities</source>
        <translation>Mengen</translation>
    </message>
    <message>
        <source>Column names</source>
        <translation>Spaltennamen</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Photos per item:</source>
        <translation>Fotos je Gegenstand:</translation>
    </message>
    <message>
        <source>Two items a page</source>
        <translation>Zwei Gegenstände je Seite</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>Summen</translation>
    </message>
    <message>
        <source>Append invoices</source>
        <translation>Rechnungen anhängen</translation>
    </message>
    <message>
        <source>Expired warranties</source>
        <translation>Abgelaufene Garantien</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Zeigen:</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Photo names</source>
        <translation>Fotonamen</translation>
    </message>
    <message>
        <source>New page for each room</source>
        <translation>Neue Seite für jeden Raum</translation>
    </message>
    <message>
        <source>Group by:</source>
        <translation>Gruppieren nach:</translation>
    </message>
    <message>
        <source>Form:</source>
        <translation>Form:</translation>
    </message>
    <message>
        <source>Heirs &amp; Items</source>
        <translation>Erben &amp; Gegenstände</translation>
    </message>
    <message>
        <source>Heirs</source>
        <translation>Erben</translation>
    </message>
    <message>
        <source>Heir:</source>
        <translation>Erbe:</translation>
    </message>
    <message>
        <source>All items</source>
        <translation>Alle Gegenstände</translation>
    </message>
    <message>
        <source>Item photos</source>
        <translation>Gegenstandsfotos</translation>
    </message>
    <message>
        <source>Policies</source>
        <translation>Policen</translation>
    </message>
    <message>
        <source>Claims</source>
        <translation>Schäden</translation>
    </message>
    <message>
        <source>Report on:</source>
        <translation>Bericht über:</translation>
    </message>
    <message>
        <source>Only overdue loans</source>
        <translation>Nur überfällige Verleihe</translation>
    </message>
    <message>
        <source>Mark overdue loans</source>
        <translation>Überfällige Verleihe markieren</translation>
    </message>
    <message>
        <source>Packing list:</source>
        <translation>Packliste:</translation>
    </message>
    <message>
        <source>Column:</source>
        <translation>Spalte:</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Group by location</source>
        <translation>Nach Ort gruppieren</translation>
    </message>
    <message>
        <source>Two check boxes a row</source>
        <translation>Zwei Kästchen je Zeile</translation>
    </message>
    <message>
        <source>Stowbook Report</source>
        <translation>Stowbook-Bericht</translation>
    </message>
    <message>
        <source>Item List Report</source>
        <translation>Gegenstandsliste</translation>
    </message>
    <message>
        <source>Comprehensive Report</source>
        <translation>Ausführlicher Bericht</translation>
    </message>
    <message>
        <source>Warranty Report</source>
        <translation>Garantiebericht</translation>
    </message>
    <message>
        <source>Summary Report</source>
        <translation>Übersichtsbericht</translation>
    </message>
    <message>
        <source>Photo/Document Report</source>
        <translation>Bericht Fotos/Dokumente</translation>
    </message>
    <message>
        <source>Estate Report - Item List</source>
        <translation>Nachlassbericht – Gegenstandsliste</translation>
    </message>
    <message>
        <source>Estate Report - Heirs &amp; Items</source>
        <translation>Nachlassbericht – Erben &amp; Gegenstände</translation>
    </message>
    <message>
        <source>Estate Report - Heirs</source>
        <translation>Nachlassbericht – Erben</translation>
    </message>
    <message>
        <source>Insurance Report:   %1 - %2</source>
        <translation>Versicherungsbericht:   %1 - %2</translation>
    </message>
    <message>
        <source>Claims Report:   %1 - %2</source>
        <translation>Schadensbericht:   %1 - %2</translation>
    </message>
    <message>
        <source>Loaned Items - overdue</source>
        <translation>Verliehene Gegenstände – überfällig</translation>
    </message>
    <message>
        <source>Loaned Items</source>
        <translation>Verliehene Gegenstände</translation>
    </message>
    <message>
        <source>Packing List Report</source>
        <translation>Packlistenbericht</translation>
    </message>
    <message>
        <source>Making report ...</source>
        <translation>Bericht wird erstellt ...</translation>
    </message>
    <message>
        <source>The report could not be created.</source>
        <translation>Der Bericht konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Save the report as a PDF file</source>
        <translation>Den Bericht als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists. Do you want to replace it?</source>
        <translation>„%1“ existiert bereits. Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>An error happened while saving the report file.</source>
        <translation>Beim Speichern der Berichtsdatei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Stowbook Report - %1</source>
        <translation>Stowbook-Bericht – %1</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Receipts</source>
        <translation>Belege</translation>
    </message>
    <message>
        <source>Main Photos</source>
        <translation>Hauptfotos</translation>
    </message>
    <message>
        <source>Photo quality:</source>
        <translation>Fotoqualität:</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>The report could not be attached to a message.</source>
        <translation>Der Bericht konnte keiner Nachricht angehängt werden.</translation>
    </message>
</context>
<context>
    <name>RowActions</name>
    <message>
        <source>Edit ...</source>
        <translation>Bearbeiten ...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>SBAssignVC</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please select an item from the drop down list first!</source>
        <translation>Bitte wählen Sie zuerst einen Gegenstand aus der Dropdown-Liste aus!</translation>
    </message>
    <message>
        <source>Assign a location to selected item(s)</source>
        <translation>Den ausgewählten Gegenständen einen Ort zuweisen</translation>
    </message>
    <message>
        <source>Assign a room to selected item(s)</source>
        <translation>Den ausgewählten Gegenständen einen Raum zuweisen</translation>
    </message>
    <message>
        <source>Assign a collection to selected item(s)</source>
        <translation>Den ausgewählten Gegenständen eine Sammlung zuweisen</translation>
    </message>
    <message>
        <source>Assign a heir to selected item(s)</source>
        <translation>Den ausgewählten Gegenständen einen Erben zuweisen</translation>
    </message>
    <message>
        <source>Select destination inventory item</source>
        <translation>Zielgegenstand auswählen</translation>
    </message>
    <message>
        <source>Select a packing list</source>
        <translation>Packliste auswählen</translation>
    </message>
    <message>
        <source> - location undefined -</source>
        <translation> - kein Standort -</translation>
    </message>
    <message>
        <source> - room undefined -</source>
        <translation> - kein Raum -</translation>
    </message>
    <message>
        <source> - collection undefined -</source>
        <translation> - keine Sammlung -</translation>
    </message>
    <message>
        <source> - heir undefined -</source>
        <translation> - kein Erbe -</translation>
    </message>
    <message>
        <source> - item undefined -</source>
        <translation> - kein Gegenstand -</translation>
    </message>
    <message>
        <source> - packing list undefined -</source>
        <translation> - keine Packliste -</translation>
    </message>
</context>
<context>
    <name>SBBonjourServer</name>
    <message>
        <source>Item from the phone, %1</source>
        <translation>Gegenstand vom Telefon, %1</translation>
    </message>
</context>
<context>
    <name>SBFileInfo</name>
    <message>
        <source>Primary Inventory</source>
        <translation>Hauptinventar</translation>
    </message>
</context>
<context>
    <name>SaveRunner</name>
    <message>
        <source>Saving ...</source>
        <translation>Speichern ...</translation>
    </message>
    <message>
        <source>ERROR: %1</source>
        <translation>FEHLER: %1</translation>
    </message>
    <message>
        <source>The data file was changed by another program since it was opened.</source>
        <translation>Die Datendatei wurde seit dem Öffnen von einem anderen Programm geändert.</translation>
    </message>
    <message>
        <source>Nothing was written over it, but your version could not be saved beside it either: %1</source>
        <translation>Sie wurde nicht überschrieben, aber Ihre Fassung konnte auch nicht daneben gesichert werden: %1</translation>
    </message>
    <message>
        <source>Nothing was written over it. Your version is saved beside it as &quot;%1&quot;.

Reload the data file to go on with the other program&apos;s changes, or keep your version: it becomes the data file, and the other program&apos;s version is kept beside it.</source>
        <translation>Sie wurde nicht überschrieben. Ihre Fassung ist daneben als „%1“ gesichert.

Laden Sie die Datendatei neu, um mit den Änderungen des anderen Programms weiterzuarbeiten, oder behalten Sie Ihre Fassung: Sie wird zur Datendatei, und die Fassung des anderen Programms wird daneben aufbewahrt.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Keep My Version</source>
        <translation>Meine Fassung behalten</translation>
    </message>
    <message>
        <source>Your version is the data file now.</source>
        <translation>Ihre Fassung ist jetzt die Datendatei.</translation>
    </message>
    <message>
        <source>It is saved as &quot;%1&quot;. The other program had removed the data file.</source>
        <translation>Sie ist als „%1“ gespeichert. Das andere Programm hatte die Datendatei entfernt.</translation>
    </message>
    <message>
        <source>It is saved as &quot;%1&quot;. The other program&apos;s version is kept beside it as &quot;%2&quot;.</source>
        <translation>Sie ist als „%1“ gespeichert. Die Fassung des anderen Programms ist daneben als „%2“ aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>SecondStart</name>
    <message>
        <source>Stowbook is already running on this documents folder, but its window does not respond.</source>
        <translation>Stowbook läuft bereits mit diesem Dokumentenordner, aber sein Fenster reagiert nicht.</translation>
    </message>
    <message>
        <source>Wait until it responds, or end it, then start Stowbook again.</source>
        <translation>Warten Sie, bis es reagiert, oder beenden Sie es, und starten Sie Stowbook dann erneut.</translation>
    </message>
</context>
<context>
    <name>ServicePublisher</name>
    <message>
        <source>The event loop does not serve the GLib main context</source>
        <translation>Die Ereignisschleife bedient den GLib-Hauptkontext nicht</translation>
    </message>
</context>
<context>
    <name>ShellServices</name>
    <message>
        <source>Privacy policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
</context>
<context>
    <name>ShownName</name>
    <message>
        <source>(unnamed)</source>
        <translation>(ohne Namen)</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Dashboard</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Inventory Items</source>
        <translation>Inventargegenstände</translation>
    </message>
    <message>
        <source>Rooms</source>
        <translation>Räume</translation>
    </message>
    <message>
        <source>Inventory Tags</source>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>Collections</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>Property Locations</source>
        <translation>Standorte</translation>
    </message>
    <message>
        <source>Photo &amp; Document Album</source>
        <translation>Foto- und Dokumentalbum</translation>
    </message>
    <message>
        <source>Inventory Charts</source>
        <translation>Wertverlauf</translation>
    </message>
    <message>
        <source>Inventory Value Distribution</source>
        <translation>Wertverteilung</translation>
    </message>
    <message>
        <source>Packing List</source>
        <translation>Packliste</translation>
    </message>
    <message>
        <source>Contacts Manager</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
</context>
<context>
    <name>SlideView</name>
    <message>
        <source>Slide %1</source>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>SnapshotRows</name>
    <message>
        <source>ERROR: A total value record for this period already exists.</source>
        <translation>FEHLER: Für diesen Zeitraum gibt es bereits einen Gesamtwert.</translation>
    </message>
    <message>
        <source>ERROR: Choose the month and the year of this record.</source>
        <translation>FEHLER: Wählen Sie den Monat und das Jahr dieses Eintrags.</translation>
    </message>
</context>
<context>
    <name>StagedCopy</name>
    <message>
        <source>nothing was copied</source>
        <translation>es wurde nichts kopiert</translation>
    </message>
    <message>
        <source>the target lies outside the inventory folder</source>
        <translation>das Ziel liegt außerhalb des Inventarordners</translation>
    </message>
</context>
<context>
    <name>SummaryReportPrintView</name>
    <message>
        <source>(items with unspecified location)</source>
        <translation>(Gegenstände ohne Ort)</translation>
    </message>
    <message numerus="yes">
        <source>%1 - %Ln item(s)</source>
        <translation>
            <numerusform>%1 - %Ln Gegenstand</numerusform>
            <numerusform>%1 - %Ln Gegenstände</numerusform>
        </translation>
    </message>
    <message>
        <source>(not specified)</source>
        <translation>(nicht angegeben)</translation>
    </message>
    <message>
        <source>%1 - (%2)</source>
        <translation>%1 - (%2)</translation>
    </message>
</context>
<context>
    <name>TagAskDeleteControl</name>
    <message>
        <source>Delete inventory tag?</source>
        <translation>Schlagwort löschen?</translation>
    </message>
    <message>
        <source>The tag is taken off every item that carries it:</source>
        <translation>Das Schlagwort wird von jedem Gegenstand entfernt, der es trägt:</translation>
    </message>
</context>
<context>
    <name>TagEditControl</name>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Add a new inventory tag</source>
        <translation>Ein neues Schlagwort hinzufügen</translation>
    </message>
    <message>
        <source>Edit inventory tag</source>
        <translation>Schlagwort bearbeiten</translation>
    </message>
    <message>
        <source>A tag name name cannot be empty!</source>
        <translation>Der Name eines Schlagworts darf nicht leer sein!</translation>
    </message>
    <message>
        <source>A tag with the same name already exists!</source>
        <translation>Ein Schlagwort mit demselben Namen existiert bereits!</translation>
    </message>
</context>
<context>
    <name>TagsFilterController</name>
    <message>
        <source>Filter by the checked tags</source>
        <translation>Nach den markierten Schlagwörtern filtern</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Lock the Application</source>
        <translation>Anwendung sperren</translation>
    </message>
    <message>
        <source>Application settings</source>
        <translation>Einstellungen der Anwendung</translation>
    </message>
    <message>
        <source>About the Application</source>
        <translation>Über die Anwendung</translation>
    </message>
    <message>
        <source>Facebook, Twitter share, report issues, ...</source>
        <translation>Teilen, Probleme melden, ...</translation>
    </message>
    <message>
        <source>Inventory data</source>
        <translation>Inventardaten</translation>
    </message>
    <message>
        <source>Download Stowbook&apos;s documentation from our web site, ...</source>
        <translation>Die Dokumentation von Stowbook von unserer Website laden, ...</translation>
    </message>
    <message>
        <source>TitleImage</source>
        <translation>TitleImage</translation>
    </message>
</context>
<context>
    <name>UnreadablePicture</name>
    <message>
        <source>its name says it is a picture, but no picture can be read from it</source>
        <translation>dem Namen nach ist es ein Bild, aber es lässt sich kein Bild daraus lesen</translation>
    </message>
    <message>
        <source>the picture cannot be read whole; the file is cut off or damaged</source>
        <translation>das Bild kann nicht vollständig gelesen werden; die Datei ist abgeschnitten oder beschädigt</translation>
    </message>
</context>
<context>
    <name>UnsavedChangeQuestion</name>
    <message>
        <source>Discard Changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Discard your changes?</source>
        <translation>Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>Keep Editing</source>
        <translation>Weiter bearbeiten</translation>
    </message>
    <message>
        <source>An editor holds changes that were not saved.</source>
        <translation>Ein Bearbeitungsfenster enthält Änderungen, die nicht gespeichert wurden.</translation>
    </message>
</context>
<context>
    <name>UnshownReminders</name>
    <message>
        <source>%1 (due %2)</source>
        <translation>%1 (fällig %2)</translation>
    </message>
    <message>
        <source>Reminders the desktop could not show:</source>
        <translation>Erinnerungen, die der Desktop nicht anzeigen konnte:</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Application update</source>
        <translation>Aktualisierung der Anwendung</translation>
    </message>
    <message>
        <source>Your copy of the application is up to date (v %1 ).</source>
        <translation>Ihre Version der Anwendung ist auf dem neuesten Stand (v %1).</translation>
    </message>
    <message>
        <source>Updated version (%1) of the application is available for download!</source>
        <translation>Eine neue Version (%1) der Anwendung steht zum Herunterladen bereit!</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Please choose the download folderr</source>
        <translation>Bitte wählen Sie den Ordner für den Download</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written in the chosen folder.</source>
        <translation>„%1“ kann im gewählten Ordner nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Download completed!</source>
        <translation>Download abgeschlossen!</translation>
    </message>
    <message>
        <source>Installer package has been downloaded and is ready for you to run it.</source>
        <translation>Das Installationspaket wurde heruntergeladen und kann jetzt ausgeführt werden.</translation>
    </message>
    <message>
        <source>The update server could not be reached, so it is not known whether a newer version exists.
%1</source>
        <translation>Der Update-Server war nicht erreichbar, daher ist nicht bekannt, ob es eine neuere Version gibt.
%1</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>Der Server antwortete mit dem Status %1.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not a version number.</source>
        <translation>Die Antwort des Servers ist keine Versionsnummer.</translation>
    </message>
</context>
<context>
    <name>VCardReader</name>
    <message>
        <source>The address book &quot;%1&quot; could not be read: %2</source>
        <translation>Das Adressbuch „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The address book &quot;%1&quot; is larger than 16 MB and was not read.</source>
        <translation>Das Adressbuch „%1“ ist größer als 16 MB und wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no address book: it holds no contact card (vCard) that can be read.</source>
        <translation>„%1“ ist kein Adressbuch: Die Datei enthält keine lesbare Kontaktkarte (vCard).</translation>
    </message>
</context>
<context>
    <name>WarrantyReportPrintView</name>
    <message>
        <source>%1 - expired warranty</source>
        <translation>%1 - abgelaufene Garantie</translation>
    </message>
    <message>
        <source>%1 - valid warranty</source>
        <translation>%1 - gültige Garantie</translation>
    </message>
    <message>
        <source>Item name, warranty information</source>
        <translation>Gegenstand, Angaben zur Garantie</translation>
    </message>
    <message>
        <source>Location, Room, SN</source>
        <translation>Ort, Raum, Seriennr.</translation>
    </message>
    <message>
        <source>Expire date</source>
        <translation>Ablaufdatum</translation>
    </message>
    <message>
        <source>Total value:</source>
        <translation>Gesamtwert:</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>WelcomeSheets</name>
    <message>
        <source>:/whatsnew_4.4.7.html</source>
        <translation>:/whatsnew_4.4.7_de.html</translation>
    </message>
</context>
<context>
    <name>WelcomeSlide</name>
    <message>
        <source>Everything you own, in one place</source>
        <translation>Alles, was Sie besitzen, an einem Ort</translation>
    </message>
    <message>
        <source>Record each item with its maker, model, serial number, price and warranty.</source>
        <translation>Erfassen Sie jeden Gegenstand mit Hersteller, Modell, Seriennummer, Preis und Garantie.</translation>
    </message>
    <message>
        <source>Road bicycle</source>
        <translation>Rennrad</translation>
    </message>
    <message>
        <source>Piano</source>
        <translation>Klavier</translation>
    </message>
    <message>
        <source>Camera and lenses</source>
        <translation>Kamera und Objektive</translation>
    </message>
    <message>
        <source>Grandmother&apos;s ring</source>
        <translation>Großmutters Ring</translation>
    </message>
    <message>
        <source>Photos, receipts and documents</source>
        <translation>Fotos, Belege und Dokumente</translation>
    </message>
    <message>
        <source>Attach pictures and papers to items and places, and keep them with the record.</source>
        <translation>Hängen Sie Bilder und Unterlagen an Gegenstände und Orte an – sie bleiben beim Eintrag.</translation>
    </message>
    <message>
        <source>Rooms, places and collections</source>
        <translation>Räume, Orte und Sammlungen</translation>
    </message>
    <message>
        <source>Know where everything is: by property, by room, by collection and by tag.</source>
        <translation>Wissen, wo alles ist: nach Immobilie, Raum, Sammlung und Schlagwort.</translation>
    </message>
    <message>
        <source>Kitchen</source>
        <translation>Küche</translation>
    </message>
    <message>
        <source>Study</source>
        <translation>Arbeitszimmer</translation>
    </message>
    <message>
        <source>Living room</source>
        <translation>Wohnzimmer</translation>
    </message>
    <message>
        <source>Garage</source>
        <translation>Garage</translation>
    </message>
    <message>
        <source>Heirlooms</source>
        <translation>Erbstücke</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeug</translation>
    </message>
    <message>
        <source>Vinyl records</source>
        <translation>Schallplatten</translation>
    </message>
    <message>
        <source>Camping</source>
        <translation>Camping</translation>
    </message>
    <message>
        <source>Values, charts and reports</source>
        <translation>Werte, Diagramme und Berichte</translation>
    </message>
    <message>
        <source>Follow what your belongings are worth, and print reports for insurers and heirs.</source>
        <translation>Verfolgen Sie, was Ihr Besitz wert ist, und drucken Sie Berichte für Versicherer und Erben.</translation>
    </message>
    <message>
        <source>Safe backups, and your phone along</source>
        <translation>Sicher gesichert – und Ihr Telefon ist dabei</translation>
    </message>
    <message>
        <source>Back up to a zip archive, automatically to your cloud folder, and share with the phone app.</source>
        <translation>Sichern Sie in ein Zip-Archiv, automatisch in Ihren Cloud-Ordner, und teilen Sie mit der Telefon-App.</translation>
    </message>
    <message>
        <source>backup.zip</source>
        <translation>sicherung.zip</translation>
    </message>
</context>
<context>
    <name>WhatsNewSheet</name>
    <message>
        <source>What&apos;s New in Stowbook</source>
        <translation>Neues in Stowbook</translation>
    </message>
</context>
<context>
    <name>WriteGuardDevice</name>
    <message>
        <source>The file could not be written.</source>
        <translation>Die Datei konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>ZipBackups</name>
    <message>
        <source>The archive is damaged or incomplete.</source>
        <translation>Das Archiv ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>The staging folder beside &quot;%1&quot; cannot be made: %2</source>
        <translation>Der Zwischenordner neben „%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>The archive holds no files.</source>
        <translation>Das Archiv enthält keine Dateien.</translation>
    </message>
    <message>
        <source>The archive holds more than %1 entries.</source>
        <translation>Das Archiv enthält mehr als %1 Einträge.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; is a symbolic link.</source>
        <translation>Der Eintrag „%1“ ist ein symbolischer Link.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; is not a plain file.</source>
        <translation>Der Eintrag „%1“ ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The archive holds &quot;%1&quot; both as a file and as a folder.</source>
        <translation>Das Archiv enthält „%1“ sowohl als Datei als auch als Ordner.</translation>
    </message>
    <message>
        <source>The archive holds &quot;%1&quot; more than once.</source>
        <translation>Das Archiv enthält „%1“ mehr als einmal.</translation>
    </message>
    <message>
        <source>Entries of the archive share their data; the archive is refused as a zip bomb.</source>
        <translation>Einträge des Archivs teilen sich ihre Daten; das Archiv wird als ZIP-Bombe abgelehnt.</translation>
    </message>
    <message>
        <source>The archive would unpack to %1, more than the %2 a restore accepts; it is refused as a zip bomb.</source>
        <translation>Das Archiv würde zu %1 entpackt, mehr als die %2, die eine Wiederherstellung annimmt; es wird als ZIP-Bombe abgelehnt.</translation>
    </message>
    <message>
        <source>The archive needs %1 of free space, but only %2 are free.</source>
        <translation>Das Archiv braucht %1 freien Speicherplatz, frei sind aber nur %2.</translation>
    </message>
    <message>
        <source>An entry of the archive has no name.</source>
        <translation>Ein Eintrag des Archivs hat keinen Namen.</translation>
    </message>
    <message>
        <source>The entry name &quot;%1&quot; holds a NUL character.</source>
        <translation>Der Eintragsname „%1“ enthält ein NUL-Zeichen.</translation>
    </message>
    <message>
        <source>The entry name &quot;%1&quot; is not UTF-8 text.</source>
        <translation>Der Eintragsname „%1“ ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; has an absolute path.</source>
        <translation>Der Eintrag „%1“ hat einen absoluten Pfad.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; leads outside the destination folder.</source>
        <translation>Der Eintrag „%1“ führt aus dem Zielordner hinaus.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; would be written outside the folder &quot;%2&quot;.</source>
        <translation>Der Eintrag „%1“ würde außerhalb des Ordners „%2“ geschrieben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a symbolic link; nothing is written through it.</source>
        <translation>„%1“ ist ein symbolischer Link; durch ihn wird nichts geschrieben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in the way of the entry &quot;%2&quot;.</source>
        <translation>„%1“ steht dem Eintrag „%2“ im Weg.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a folder.</source>
        <translation>„%1“ ist kein Ordner.</translation>
    </message>
    <message>
        <source>Not every replaced file could be put back; they are kept in &quot;%1&quot;.</source>
        <translation>Nicht alle ersetzten Dateien konnten zurückgelegt werden; sie werden in „%1“ aufbewahrt.</translation>
    </message>
    <message>
        <source>Unable to move &quot;%1&quot; into place: %2</source>
        <translation>„%1“ kann nicht an seinen Platz verschoben werden: %2</translation>
    </message>
    <message>
        <source>The files come to more than %1, more than a restore accepts.</source>
        <translation>Die Dateien umfassen mehr als %1, mehr als eine Wiederherstellung annimmt.</translation>
    </message>
    <message>
        <source>The folder holds more than %1 files, more than a restore accepts.</source>
        <translation>Der Ordner enthält mehr als %1 Dateien, mehr als eine Wiederherstellung annimmt.</translation>
    </message>
    <message>
        <source>Unable to read &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Backup completed with warnings, backup log contains more details.</source>
        <translation>Die Sicherung wurde mit Warnungen abgeschlossen; Einzelheiten stehen im Sicherungsprotokoll.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; is encrypted.</source>
        <translation>Der Eintrag „%1“ ist verschlüsselt.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; is compressed in a way this application cannot read (method %2).</source>
        <translation>Der Eintrag „%1“ ist auf eine Weise komprimiert, die diese Anwendung nicht lesen kann (Methode %2).</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; holds more data than it declares.</source>
        <translation>Der Eintrag „%1“ enthält mehr Daten als angegeben.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; fails its CRC check.</source>
        <translation>Der Eintrag „%1“ besteht die CRC-Prüfung nicht.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; is shorter than it declares.</source>
        <translation>Der Eintrag „%1“ ist kürzer als angegeben.</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; is damaged (error %2).</source>
        <translation>Der Eintrag „%1“ ist beschädigt (Fehler %2).</translation>
    </message>
    <message>
        <source>Unable to create the folder &quot;%1&quot;: %2</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Unable to write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the file that &quot;%1&quot; replaced is gone</source>
        <translation>die von „%1“ ersetzte Datei ist nicht mehr vorhanden</translation>
    </message>
    <message>
        <source>Unable to put &quot;%1&quot; back: %2</source>
        <translation>„%1“ kann nicht zurückgelegt werden: %2</translation>
    </message>
    <message>
        <source>its journal cannot be read</source>
        <translation>ihr Protokoll kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>some of the backup&apos;s unpacked files are missing or changed</source>
        <translation>einige entpackte Dateien der Sicherung fehlen oder wurden verändert</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; is larger than expected.</source>
        <translation>Der Eintrag „%1“ ist größer als erwartet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a backup of an inventory: backups are .zip files.</source>
        <translation>„%1“ ist keine Sicherung eines Inventars: Sicherungen sind .zip-Dateien.</translation>
    </message>
    <message>
        <source>The archive cannot be started.</source>
        <translation>Das Archiv kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; grew while it was backed up.</source>
        <translation>„%1“ ist während der Sicherung gewachsen.</translation>
    </message>
    <message>
        <source>The zip library reported error %1.</source>
        <translation>Die ZIP-Bibliothek meldete den Fehler %1.</translation>
    </message>
    <message>
        <source>The archive is empty: it holds no inventory.</source>
        <translation>Das Archiv ist leer: Es enthält kein Inventar.</translation>
    </message>
</context>
<context>
    <name>ZipErrorEx</name>
    <message>
        <source>File not found.</source>
        <translation>Datei nicht gefunden.</translation>
    </message>
    <message>
        <source>Failed to unzip file.</source>
        <translation>Die Datei konnte nicht entpackt werden.</translation>
    </message>
    <message>
        <source>Failed to zip file.</source>
        <translation>Die Datei konnte nicht gepackt werden.</translation>
    </message>
</context>
</TS>
