<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AppDelegate</name>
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
        <source>Feature request</source>
        <translation>Funktionswunsch</translation>
    </message>
    <message>
        <source>Inventory File Opened:</source>
        <translation>Inventardatei geöffnet:</translation>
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
</context>
<context>
    <name>AppPreferences</name>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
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
    <name>CloudDriveBackup</name>
    <message>
        <source>No cloud-drive folder is set up for backups.</source>
        <translation>Für Sicherungen ist kein Cloud-Ordner eingerichtet.</translation>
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
    <name>PasswordKeychain</name>
    <message>
        <source>The stored password is missing.</source>
        <translation>Das gespeicherte Passwort fehlt.</translation>
    </message>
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
        <source>You haven&apos;t set your password yet (&apos;Settings&apos; form)! </source>
        <translation>Sie haben noch kein Passwort festgelegt (Formular „Einstellungen“)! </translation>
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
        <source>The password information cannot be read, so the application stays locked.
%1</source>
        <translation>Die Passwortangaben können nicht gelesen werden, daher bleibt die Anwendung gesperrt.
%1</translation>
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
    <name>SaveRunner</name>
    <message>
        <source>Saving ...</source>
        <translation>Speichern ...</translation>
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
</TS>
