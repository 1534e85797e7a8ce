<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Commands</name>
    <message>
        <source>Copy configurations into the list of connections
Import</source>
        <translation>Konfigurationen in die Liste der Verbindungen kopieren
Importieren</translation>
    </message>
    <message>
        <source>Copy every configuration of a folder into the list of connections
Import Folder</source>
        <translation>Alle Konfigurationen eines Ordners in die Liste der Verbindungen kopieren
Ordner importieren</translation>
    </message>
    <message>
        <source>Show or hide the list of connections
Connections</source>
        <translation>Die Liste der Verbindungen anzeigen oder ausblenden
Verbindungen</translation>
    </message>
    <message>
        <source>&amp;Connections</source>
        <translation>&amp;Verbindungen</translation>
    </message>
    <message>
        <source>&amp;Import...	Ctrl+I</source>
        <translation>&amp;Importieren...	Ctrl+I</translation>
    </message>
    <message>
        <source>Import &amp;Folder...</source>
        <translation>&amp;Ordner importieren...</translation>
    </message>
    <message>
        <source>Start the connection again in its window, once it has ended
Connect</source>
        <translation>Die Verbindung in ihrem Fenster erneut starten, nachdem sie beendet wurde
Verbinden</translation>
    </message>
    <message>
        <source>Copy this configuration into the list of connections
Add to Connections</source>
        <translation>Diese Konfiguration in die Liste der Verbindungen kopieren
Zu den Verbindungen hinzufügen</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Add to Connections</source>
        <translation>Zu den Verbindungen &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Ein neues Dokument erstellen
Neu</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Ein vorhandenes Dokument öffnen
Öffnen</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Das aktive Dokument schließen
Schließen</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Das aktive Dokument speichern
Speichern</translation>
    </message>
    <message>
        <source>Restart the active connection at once, keeping its client
Reconnect</source>
        <translation>Die aktive Verbindung sofort neu starten und dabei ihren Client behalten
Erneut verbinden</translation>
    </message>
    <message>
        <source>Connect this configuration whenever Varnholt starts
Connect When Varnholt Starts</source>
        <translation>Diese Konfiguration bei jedem Start von Varnholt verbinden
Beim Start von Varnholt verbinden</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Den Drucker und die Druckoptionen ändern
Druckereinrichtung</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Das aktive Dokument drucken
Drucken</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Ganze Seiten anzeigen
Druckvorschau</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Die Auswahl kopieren und in die Zwischenablage legen
Kopieren</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Die Auswahl ausschneiden und in die Zwischenablage legen
Ausschneiden</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Den Inhalt der Zwischenablage einfügen
Einfügen</translation>
    </message>
    <message>
        <source>Select every message the connection keeps
Select All</source>
        <translation>Alle Meldungen auswählen, die die Verbindung aufbewahrt
Alles auswählen</translation>
    </message>
    <message>
        <source>Find a text in the messages
Find</source>
        <translation>Einen Text in den Meldungen suchen
Suchen</translation>
    </message>
    <message>
        <source>Find the next match
Find Next</source>
        <translation>Den nächsten Treffer suchen
Weitersuchen</translation>
    </message>
    <message>
        <source>Find the previous match
Find Previous</source>
        <translation>Den vorherigen Treffer suchen
Rückwärts suchen</translation>
    </message>
    <message>
        <source>Open another window for the active document
New Window</source>
        <translation>Ein weiteres Fenster für das aktive Dokument öffnen
Neues Fenster</translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window
Arrange Icons</source>
        <translation>Symbole am unteren Rand des Fensters anordnen
Symbole anordnen</translation>
    </message>
    <message>
        <source>Arrange windows so they overlap
Cascade Windows</source>
        <translation>Fenster überlappend anordnen
Überlappend anordnen</translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles
Tile Windows</source>
        <translation>Fenster nebeneinander ohne Überlappung anordnen
Nebeneinander anordnen</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen
Über</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Die Anwendung beenden; fragt, ob Dokumente gespeichert werden sollen
Beenden</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>RF</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Die Werkzeugleiste anzeigen oder ausblenden
Werkzeugleiste ein/aus</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Die Statusleiste anzeigen oder ausblenden
Statusleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Varnholt...</source>
        <translation>Ü&amp;ber Varnholt...</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Öffnen...	Ctrl+O</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>D&amp;ruckereinrichtung...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Erneut verbinden</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Beim Star&amp;t von Varnholt verbinden</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Drucken...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Dr&amp;uckvorschau</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Kopieren	Ctrl+C</translation>
    </message>
    <message>
        <source>Select &amp;All	Ctrl+A</source>
        <translation>&amp;Alles auswählen	Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>&amp;Suchen...	Ctrl+F</translation>
    </message>
    <message>
        <source>Find &amp;Next	F3</source>
        <translation>&amp;Weitersuchen	F3</translation>
    </message>
    <message>
        <source>Find &amp;Previous	Shift+F3</source>
        <translation>&amp;Rückwärts suchen	Shift+F3</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Neues Fenster</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Überlappend</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>Ne&amp;beneinander</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Symbole anordnen</translation>
    </message>
    <message>
        <source>About Varnholt</source>
        <translation>Über Varnholt</translation>
    </message>
    <message>
        <source>Varnholt Version %1</source>
        <translation>Varnholt Version %1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026</source>
        <translation>Copyright (C) 2026</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Import Folder</source>
        <translation>Ordner importieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Configurations (*.ovpn *.conf);;All Files (*)</source>
        <translation>Konfigurationen (*.ovpn *.conf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Log Files (*.log);;All Files (*)</source>
        <translation>Protokolldateien (*.log);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
</context>
<context>
    <name>varnholt::CMainFrame</name>
    <message>
        <source>Morvane VPN Management Window</source>
        <translation>Verwaltungsfenster von Morvane VPN</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtApp</name>
    <message>
        <source>Connections</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>No secret store is at hand: nothing is remembered.</source>
        <translation>Kein Passwortspeicher verfügbar: Es ist nichts gespeichert.</translation>
    </message>
    <message>
        <source>The remembered password is forgotten.</source>
        <translation>Das gespeicherte Passwort wurde vergessen.</translation>
    </message>
    <message>
        <source>The secret store did not take the change: %1.</source>
        <translation>Der Passwortspeicher hat die Änderung nicht übernommen: %1.</translation>
    </message>
    <message>
        <source>Remove Connection</source>
        <translation>Verbindung entfernen</translation>
    </message>
    <message>
        <source>Remove %1 from the list? Its copy and its remembered password go with it; the file it was imported from stays.</source>
        <translation>%1 aus der Liste entfernen? Die Kopie der Verbindung und ihr gespeichertes Passwort werden mit entfernt; die Datei, aus der sie importiert wurde, bleibt erhalten.</translation>
    </message>
    <message>
        <source>%1 was added to the list of connections.</source>
        <translation>%1 wurde zur Liste der Verbindungen hinzugefügt.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is not a regular file. Settings are kept until Varnholt ends.</source>
        <translation>Die Einstellungsdatei %1 wurde nicht gelesen: Sie ist keine reguläre Datei. Die Einstellungen bleiben nur bis zum Beenden von Varnholt erhalten.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is larger than %2 KiB. Settings are kept until Varnholt ends.</source>
        <translation>Die Einstellungsdatei %1 wurde nicht gelesen: Sie ist größer als %2 KiB. Die Einstellungen bleiben nur bis zum Beenden von Varnholt erhalten.</translation>
    </message>
    <message>
        <source>could not write %1</source>
        <translation>%1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Nothing was opened to print.</source>
        <translation>Es wurde nichts zum Drucken geöffnet.</translation>
    </message>
    <message>
        <source>%1 is gone: not connected.</source>
        <translation>%1 fehlt: nicht verbunden.</translation>
    </message>
    <message numerus="yes">
        <source>%1 are gone: not connected.</source>
        <translation>
            <numerusform>%1 fehlt: nicht verbunden.</numerusform>
            <numerusform>%1 fehlen: nicht verbunden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtDoc</name>
    <message>
        <source>asked by the user</source>
        <translation>vom Benutzer angefordert</translation>
    </message>
    <message>
        <source>The log was not saved: %1 is the configuration file itself.</source>
        <translation>Das Protokoll wurde nicht gespeichert: %1 ist die Konfigurationsdatei selbst.</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2.</source>
        <translation>Das Protokoll konnte nicht in %1 gespeichert werden: %2.</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtView</name>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>New lines below. Press End to show them.</source>
        <translation>Neue Zeilen unten. Drücken Sie Ende, um sie anzuzeigen.</translation>
    </message>
    <message>
        <source>Printing is not available.</source>
        <translation>Drucken ist nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClassesRegistry</name>
    <message>
        <source>%1 was not read: it is not a regular file.</source>
        <translation>%1 wurde nicht gelesen: Es ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>%1 was not read: it is larger than %2 KiB.</source>
        <translation>%1 wurde nicht gelesen: Die Datei ist größer als %2 KiB.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClientProcess</name>
    <message>
        <source>The VPN client&apos;s output could not be read: %1.</source>
        <translation>Die Ausgabe des VPN-Clients konnte nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>the folder “%1” does not exist</source>
        <translation>der Ordner „%1“ existiert nicht</translation>
    </message>
    <message>
        <source>no such program</source>
        <translation>Programm nicht gefunden</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Could not start “%1”: %2.</source>
        <translation>„%1“ konnte nicht gestartet werden: %2.</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>Exit-Status %1</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>Signal %1</translation>
    </message>
    <message>
        <source>signal SIG%1: %2</source>
        <translation>Signal SIG%1: %2</translation>
    </message>
    <message>
        <source>The VPN client has ended (%1).</source>
        <translation>Der VPN-Client hat sich beendet (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::Connection</name>
    <message>
        <source>The connection was started again.</source>
        <translation>Die Verbindung wurde neu gestartet.</translation>
    </message>
    <message>
        <source>No run command is registered for VPN configurations (OpenVPNFile\shell\run in classes.conf).</source>
        <translation>Für VPN-Konfigurationen ist kein Startbefehl registriert (OpenVPNFile\shell\run in classes.conf).</translation>
    </message>
    <message>
        <source>The registered run command contains a NUL byte.</source>
        <translation>Der registrierte Startbefehl enthält ein NUL-Byte.</translation>
    </message>
    <message>
        <source>The registered run command is longer than %1 bytes.</source>
        <translation>Der registrierte Startbefehl ist länger als %1 Byte.</translation>
    </message>
    <message>
        <source>The command line for %1 would be longer than %2 bytes.</source>
        <translation>Die Befehlszeile für %1 wäre länger als %2 Byte.</translation>
    </message>
    <message>
        <source>Could not start the VPN client: the registered run command is empty.</source>
        <translation>Der VPN-Client konnte nicht gestartet werden: Der registrierte Startbefehl ist leer.</translation>
    </message>
    <message>
        <source>The run command does not pass the configuration with --config; the client runs without Varnholt&apos;s control channel.</source>
        <translation>Der Startbefehl übergibt die Konfiguration nicht mit --config; der Client läuft ohne den Steuerkanal von Varnholt.</translation>
    </message>
    <message>
        <source>%1 The client runs without it.</source>
        <comment>after why the control channel did not open</comment>
        <translation>%1 Der Client läuft ohne Steuerkanal.</translation>
    </message>
    <message numerus="yes">
        <source>The VPN client has not opened Varnholt&apos;s control channel in %n seconds. Until it does, Varnholt cannot tell how the connection is doing, answer what the client asks to sign in, or ask it to stop through the channel (closing the window still ends it). The client may be waiting for something else, such as a question on a terminal, or it may not be the openvpn client; its messages here may tell.</source>
        <translation>
            <numerusform>Der VPN-Client hat den Steuerkanal von Varnholt nach %n Sekunde noch nicht geöffnet. Solange er das nicht tut, kann Varnholt weder anzeigen, wie es um die Verbindung steht, noch beantworten, was der Client zur Anmeldung fragt, noch ihn über den Kanal zum Beenden auffordern (das Schließen des Fensters beendet ihn weiterhin). Der Client wartet vielleicht auf etwas anderes, etwa eine Frage in einem Terminal, oder er ist nicht der openvpn-Client; seine Meldungen hier geben vielleicht Aufschluss darüber.</numerusform>
            <numerusform>Der VPN-Client hat den Steuerkanal von Varnholt nach %n Sekunden noch nicht geöffnet. Solange er das nicht tut, kann Varnholt weder anzeigen, wie es um die Verbindung steht, noch beantworten, was der Client zur Anmeldung fragt, noch ihn über den Kanal zum Beenden auffordern (das Schließen des Fensters beendet ihn weiterhin). Der Client wartet vielleicht auf etwas anderes, etwa eine Frage in einem Terminal, oder er ist nicht der openvpn-Client; seine Meldungen hier geben vielleicht Aufschluss darüber.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, but the client has not opened its control channel: its state is not known</source>
        <translation>%1, aber der Client hat seinen Steuerkanal nicht geöffnet: Sein Zustand ist unbekannt</translation>
    </message>
    <message>
        <source>The VPN client was stopped.</source>
        <translation>Der VPN-Client wurde gestoppt.</translation>
    </message>
    <message>
        <source>Varnholt told the VPN client to reconnect (%1).</source>
        <translation>Varnholt hat den VPN-Client aufgefordert, sich erneut zu verbinden (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionList</name>
    <message>
        <source>after sleep</source>
        <translation>nach dem Ruhezustand</translation>
    </message>
    <message>
        <source>the network changed</source>
        <translation>das Netzwerk hat sich geändert</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionListModel</name>
    <message>
        <source>never connected</source>
        <translation>nie verbunden</translation>
    </message>
    <message>
        <source>connected today at %1</source>
        <translation>heute um %1 verbunden</translation>
    </message>
    <message>
        <source>connected yesterday at %1</source>
        <translation>gestern um %1 verbunden</translation>
    </message>
    <message>
        <source>connected on %1</source>
        <translation>am %1 verbunden</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>An entry&apos;s second line in the list of connections: its server, then when it was last connected.</extracomment>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionNews</name>
    <message>
        <source>The VPN connection is up.</source>
        <translation>Die VPN-Verbindung ist hergestellt.</translation>
    </message>
    <message>
        <source>The VPN connection is up, with the address %1.</source>
        <translation>Die VPN-Verbindung ist hergestellt, mit der Adresse %1.</translation>
    </message>
    <message>
        <source>%1 connected</source>
        <translation>%1 verbunden</translation>
    </message>
    <message>
        <source>Reconnecting: %1.</source>
        <translation>Erneuter Verbindungsaufbau: %1.</translation>
    </message>
    <message>
        <source>Reconnecting.</source>
        <translation>Erneuter Verbindungsaufbau.</translation>
    </message>
    <message>
        <source>Disconnected: %1.</source>
        <translation>Getrennt: %1.</translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation>Getrennt.</translation>
    </message>
    <message>
        <source>%1 lost its connection</source>
        <translation>%1 hat die Verbindung verloren</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>a notification&apos;s text: why the connection failed</comment>
        <translation>%1.</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionState</name>
    <message>
        <source>waiting for the network</source>
        <translation>wartet auf das Netzwerk</translation>
    </message>
    <message>
        <source>the client closed its control channel</source>
        <translation>der Client hat seinen Steuerkanal geschlossen</translation>
    </message>
    <message>
        <source>closed by the user</source>
        <translation>vom Benutzer geschlossen</translation>
    </message>
    <message>
        <source>sign-in refused</source>
        <translation>Anmeldung abgelehnt</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>the client&apos;s last word, then how it ended</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>ended by the client (%1)</source>
        <translation>vom Client beendet (%1)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbindungsaufbau</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Erneuter Verbindungsaufbau</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>Connecting since %1</source>
        <translation>Verbindungsaufbau seit %1</translation>
    </message>
    <message>
        <source>Signing in since %1</source>
        <translation>Anmeldung seit %1</translation>
    </message>
    <message>
        <source>Connected since %1</source>
        <translation>Verbunden seit %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1</source>
        <translation>Erneuter Verbindungsaufbau seit %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1 (%2)</source>
        <translation>Erneuter Verbindungsaufbau seit %1 (%2)</translation>
    </message>
    <message>
        <source>Running since %1</source>
        <translation>Läuft seit %1</translation>
    </message>
    <message>
        <source>%1, the computer is going to sleep</source>
        <translation>%1, der Rechner geht in den Ruhezustand</translation>
    </message>
    <message>
        <source>Disconnected: %1</source>
        <translation>Getrennt: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Ended: %1</source>
        <translation>Beendet: %1</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>weniger als einer Minute</translation>
    </message>
    <message numerus="yes">
        <source>%Ln min</source>
        <translation>
            <numerusform>%Ln Min.</numerusform>
            <numerusform>%Ln Min.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>hours, then minutes</comment>
        <translation>%1 %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln h</source>
        <translation>
            <numerusform>%Ln Std.</numerusform>
            <numerusform>%Ln Std.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>days, then hours</comment>
        <translation>%1 %2</translation>
    </message>
    <message numerus="yes">
        <source>%Ln d</source>
        <translation>
            <numerusform>%Ln Tag</numerusform>
            <numerusform>%Ln Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>Connecting for %1</source>
        <translation>Verbindungsaufbau seit %1</translation>
    </message>
    <message>
        <source>Signing in for %1</source>
        <translation>Anmeldung seit %1</translation>
    </message>
    <message>
        <source>Connected for %1</source>
        <translation>Verbunden seit %1</translation>
    </message>
    <message>
        <source>Reconnecting for %1</source>
        <translation>Erneuter Verbindungsaufbau seit %1</translation>
    </message>
    <message>
        <source>Reconnecting for %1 (%2)</source>
        <translation>Erneuter Verbindungsaufbau seit %1 (%2)</translation>
    </message>
    <message>
        <source>Running for %1</source>
        <translation>Läuft seit %1</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>a state, then how DNS was set</comment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>address %1</source>
        <translation>Adresse %1</translation>
    </message>
    <message>
        <source>server %1</source>
        <translation>Server %1</translation>
    </message>
    <message>
        <source>in %1 (%2/s)</source>
        <translation>empfangen %1 (%2/s)</translation>
    </message>
    <message>
        <source>out %1 (%2/s)</source>
        <translation>gesendet %1 (%2/s)</translation>
    </message>
    <message>
        <source> · </source>
        <comment>between the items of a connection&apos;s line</comment>
        <translation> · </translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionStore</name>
    <message>
        <source>No connection was imported.</source>
        <translation>Es wurde keine Verbindung importiert.</translation>
    </message>
    <message>
        <source>One connection was imported.</source>
        <translation>Eine Verbindung wurde importiert.</translation>
    </message>
    <message>
        <source>%1 connections were imported.</source>
        <translation>%1 Verbindungen wurden importiert.</translation>
    </message>
    <message>
        <source>One file was not imported:</source>
        <translation>Eine Datei wurde nicht importiert:</translation>
    </message>
    <message>
        <source>%1 files were not imported:</source>
        <translation>%1 Dateien wurden nicht importiert:</translation>
    </message>
    <message>
        <source>The list of connections (%1) cannot be read.</source>
        <translation>Die Liste der Verbindungen (%1) kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The list of connections (%1) is damaged: %2.</source>
        <translation>Die Liste der Verbindungen (%1) ist beschädigt: %2.</translation>
    </message>
    <message>
        <source>The list of connections (%1) could not be written: %2.</source>
        <translation>Die Liste der Verbindungen (%1) konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>It could not be copied: %1.</source>
        <translation>Die Datei konnte nicht kopiert werden: %1.</translation>
    </message>
    <message>
        <source>It could not be moved into %1.</source>
        <translation>Die Datei konnte nicht nach %1 verschoben werden.</translation>
    </message>
    <message>
        <source>There is no such connection.</source>
        <translation>Diese Verbindung gibt es nicht.</translation>
    </message>
    <message>
        <source>A connection needs a name.</source>
        <translation>Eine Verbindung braucht einen Namen.</translation>
    </message>
    <message>
        <source>Another connection is called %1.</source>
        <translation>Eine andere Verbindung heißt bereits %1.</translation>
    </message>
    <message>
        <source>The copy in %1 could not be removed entirely.</source>
        <translation>Die Kopie in %1 konnte nicht vollständig entfernt werden.</translation>
    </message>
    <message>
        <source>It is a link to a file that is missing or that you cannot reach.</source>
        <translation>Es ist eine Verknüpfung auf eine Datei, die fehlt oder auf die Sie keinen Zugriff haben.</translation>
    </message>
    <message>
        <source>It is missing.</source>
        <translation>Die Datei fehlt.</translation>
    </message>
    <message>
        <source>It cannot be read: %1.</source>
        <translation>Die Datei kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>It is a FIFO, not a file.</source>
        <translation>Es ist ein FIFO, keine Datei.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>Es ist ein Gerät, keine Datei.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Es ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>It is larger than 1 MiB.</source>
        <translation>Die Datei ist größer als 1 MiB.</translation>
    </message>
    <message>
        <source>It is a link to a file that you may not read.</source>
        <translation>Es ist eine Verknüpfung auf eine Datei, die Sie nicht lesen dürfen.</translation>
    </message>
    <message>
        <source>The folder for %1 could not be made.</source>
        <translation>Der Ordner für %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>%1 konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>It is not a VPN configuration: it names no server (remote).</source>
        <translation>Die Datei ist keine VPN-Konfiguration: Sie nennt keinen Server (remote).</translation>
    </message>
    <message>
        <source>It is not a VPN configuration that can be read (%1).</source>
        <translation>Die Datei ist keine lesbare VPN-Konfiguration (%1).</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), which is missing.</source>
        <translation>Die Datei verweist auf den Ordner %1 (%2), der fehlt.</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), where %3 cannot be copied: %4</source>
        <translation>Die Datei verweist auf den Ordner %1 (%2), in dem %3 nicht kopiert werden kann: %4</translation>
    </message>
    <message>
        <source>It names %1 (%2), which cannot be copied: %3</source>
        <translation>Die Datei verweist auf %1 (%2), das sich nicht kopieren lässt: %3</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionsPanel</name>
    <message>
        <source>Search connections (Ctrl+K)</source>
        <translation>Verbindungen durchsuchen (Ctrl+K)</translation>
    </message>
    <message>
        <source>No connections yet.

Choose Import... in the Connect menu (Ctrl+I) to add the configurations your VPN provider gave you: several files or a whole folder at once.</source>
        <translation>Noch keine Verbindungen.

Wählen Sie „Importieren...“ im Menü „Verbinden“ (Ctrl+I), um die Konfigurationen hinzuzufügen, die Sie von Ihrem VPN-Anbieter erhalten haben: mehrere Dateien oder einen ganzen Ordner auf einmal.</translation>
    </message>
    <message>
        <source>No connection&apos;s name holds this text.</source>
        <translation>Kein Verbindungsname enthält diesen Text.</translation>
    </message>
    <message>
        <source>&amp;Rename	F2</source>
        <translation>&amp;Umbenennen	F2</translation>
    </message>
    <message>
        <source>Re&amp;move...	Delete</source>
        <translation>&amp;Entfernen...	Delete</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>&amp;Trennen</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Im &amp;Ordner anzeigen</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Beim &amp;Start von Varnholt verbinden</translation>
    </message>
    <message>
        <source>Forget the Remembered &amp;Password</source>
        <translation>Gespeichertes &amp;Passwort vergessen</translation>
    </message>
</context>
<context>
    <name>varnholt::DesktopIntegration</name>
    <message>
        <source>%1 asks you to sign in</source>
        <translation>%1 bittet Sie, sich anzumelden</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>%1 konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a connection in the icon&apos;s tip: its name, how long it is in its state</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>varnholt::DesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>varnholt::FindBar</name>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Vorheriger Treffer</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Nächster Treffer</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>Suchleiste schließen</translation>
    </message>
</context>
<context>
    <name>varnholt::FindController</name>
    <message>
        <source>No matches</source>
        <translation>Keine Treffer</translation>
    </message>
    <message>
        <source>No matches…</source>
        <comment>the search goes on</comment>
        <translation>Keine Treffer…</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches</source>
        <translation>
            <numerusform>%1 von %n Treffer</numerusform>
            <numerusform>%1 von %n Treffern</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%1 von %n Treffer…</numerusform>
            <numerusform>%1 von %n Treffern…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n Treffer</numerusform>
            <numerusform>%n Treffer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%n Treffer…</numerusform>
            <numerusform>%n Treffer…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::HelperReport</name>
    <message>
        <source>No polkit authentication agent is running, so the administrator&apos;s password cannot be asked for.</source>
        <translation>Es läuft kein polkit-Authentifizierungsagent, daher kann nicht nach dem Administratorpasswort gefragt werden.</translation>
    </message>
    <message>
        <source>polkit did not allow the VPN helper to start: an administrator&apos;s password is needed, or membership of the group varnholt.</source>
        <translation>polkit hat den Start des VPN-Hilfsprogramms nicht erlaubt: Nötig ist ein Administratorpasswort oder die Mitgliedschaft in der Gruppe varnholt.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementChannel</name>
    <message>
        <source>The control channel has no folder of the user&apos;s own: XDG_RUNTIME_DIR is not set to one, and %1, used in its place, belongs to another user or may be entered by others. Set XDG_RUNTIME_DIR to a folder that only you may enter (mode 0700), as a desktop login does.</source>
        <translation>Der Steuerkanal hat keinen eigenen Ordner des Benutzers: XDG_RUNTIME_DIR verweist auf keinen, und %1, das stattdessen verwendet wird, gehört einem anderen Benutzer, oder auch andere können darauf zugreifen. Setzen Sie XDG_RUNTIME_DIR auf einen Ordner, auf den nur Sie zugreifen dürfen (Modus 0700), wie es eine Anmeldung an der Arbeitsumgebung tut.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 could not be made: %2.</source>
        <translation>Der Ordner %1 des Steuerkanals konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 is not a folder of the user&apos;s own.</source>
        <translation>Der Ordner %1 des Steuerkanals ist kein eigener Ordner des Benutzers.</translation>
    </message>
    <message>
        <source>The control channel cannot be opened: its socket %1 would be longer than the %2 bytes a socket&apos;s name may have. Set XDG_RUNTIME_DIR to a folder with a shorter path.</source>
        <translation>Der Steuerkanal kann nicht geöffnet werden: Sein Socket %1 wäre länger als die %2 Byte, die der Name eines Sockets haben darf. Setzen Sie XDG_RUNTIME_DIR auf einen Ordner mit kürzerem Pfad.</translation>
    </message>
    <message>
        <source>The control channel could not be opened: %1.</source>
        <translation>Der Steuerkanal konnte nicht geöffnet werden: %1.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementSession</name>
    <message>
        <source>The VPN client refused “%1”: %2</source>
        <translation>Der VPN-Client hat „%1“ abgelehnt: %2</translation>
    </message>
    <message>
        <source>The configuration&apos;s own “management” line asks for a password on the control channel; Varnholt sends none and closes the channel, which ends the client.</source>
        <translation>Die eigene „management“-Zeile der Konfiguration verlangt ein Passwort für den Steuerkanal; Varnholt sendet keines und schließt den Kanal, wodurch der Client beendet wird.</translation>
    </message>
    <message>
        <source>the configuration asks for a password for the control channel</source>
        <translation>die Konfiguration verlangt ein Passwort für den Steuerkanal</translation>
    </message>
    <message>
        <source>The configuration asks to confirm each server (management-query-remote); Varnholt accepts the configuration&apos;s own.</source>
        <translation>Die Konfiguration verlangt, jeden Server zu bestätigen (management-query-remote); Varnholt übernimmt die Server der Konfiguration.</translation>
    </message>
    <message>
        <source>The configuration asks Varnholt for a proxy (management-query-proxy), which it cannot give; it closes the control channel, which ends the client.</source>
        <translation>Die Konfiguration fragt Varnholt nach einem Proxy (management-query-proxy), den es nicht angeben kann; Varnholt schließt den Steuerkanal, wodurch der Client beendet wird.</translation>
    </message>
    <message>
        <source>the configuration asks for a proxy</source>
        <translation>die Konfiguration fragt nach einem Proxy</translation>
    </message>
    <message>
        <source>The configuration keeps its key or certificate outside the client (management-external-key or -cert), which Varnholt cannot serve; it closes the control channel, which ends the client.</source>
        <translation>Die Konfiguration hält ihren Schlüssel oder ihr Zertifikat außerhalb des Clients (management-external-key oder -cert), was Varnholt nicht bedienen kann; Varnholt schließt den Steuerkanal, wodurch der Client beendet wird.</translation>
    </message>
    <message>
        <source>the configuration keeps its key outside the client</source>
        <translation>die Konfiguration hält ihren Schlüssel außerhalb des Clients</translation>
    </message>
    <message>
        <source>The VPN client asks “%1”, which Varnholt cannot answer; it closes the control channel, which ends the client.</source>
        <translation>Der VPN-Client fragt „%1“, was Varnholt nicht beantworten kann; Varnholt schließt den Steuerkanal, wodurch der Client beendet wird.</translation>
    </message>
    <message>
        <source>the client asked a question Varnholt cannot answer</source>
        <translation>der Client hat eine Frage gestellt, die Varnholt nicht beantworten kann</translation>
    </message>
</context>
<context>
    <name>varnholt::MdiFrame</name>
    <message>
        <source>&amp;%1 %2</source>
        <comment>a window&apos;s number, its key, then its title</comment>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a window&apos;s number, then its title</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 - [%2]</source>
        <comment>the program&apos;s title, then its maximised window&apos;s</comment>
        <translation>%1 - [%2]</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <comment>the program&apos;s title, then its active window&apos;s</comment>
        <translation>%1 - %2</translation>
    </message>
</context>
<context>
    <name>varnholt::PagePrinter</name>
    <message>
        <source>The page could not be written to %1.</source>
        <translation>Die Seite konnte nicht in %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>The page could not be printed on %1.</source>
        <translation>Die Seite konnte nicht auf %1 gedruckt werden.</translation>
    </message>
</context>
<context>
    <name>varnholt::SecretStore</name>
    <message>
        <source>no session bus to reach it by</source>
        <translation>kein Sitzungsbus, über den er erreichbar wäre</translation>
    </message>
    <message>
        <source>no Secret Service on the session bus</source>
        <translation>kein Secret Service auf dem Sitzungsbus</translation>
    </message>
    <message>
        <source>not stored</source>
        <translation>nicht gespeichert</translation>
    </message>
    <message>
        <source>Varnholt: %1</source>
        <comment>the name of a remembered password in the secret store</comment>
        <translation>Varnholt: %1</translation>
    </message>
</context>
<context>
    <name>varnholt::ShellCommandLine</name>
    <message>
        <source>Usage: varnholt [SWITCH]
Starts the openvpn client on each VPN configuration opened with Connect &gt; Open...
(Ctrl+O) and shows what it prints in the configuration&apos;s own window.

A switch begins with - or / and is matched without regard to case; the last one
given counts. Any other argument is ignored.
  --version                   print &quot;Varnholt VERSION&quot; and exit; needs no display
  --help, -h                  print this help and exit; needs no display
  /tray                       start with the main window hidden in the notification area
  /Register, /RegServer       add Varnholt to the desktop&apos;s menus for you, then exit
  /Unregister, /UnregServer   remove what /Register wrote, then exit
  /p FILE                     open FILE, print its window&apos;s page, then exit
  /pt FILE PRINTER            as /p, on the printer named PRINTER
  /dde, /Embedding, /Automation
                              accepted, and ask for nothing

The manual page, varnholt(1), tells more.
</source>
        <translation>Aufruf: varnholt [OPTION]
Startet den openvpn-Client für jede VPN-Konfiguration, die mit Verbinden &gt; Öffnen...
(Ctrl+O) geöffnet wird, und zeigt seine Ausgaben im eigenen Fenster der Konfiguration.

Eine Option beginnt mit - oder / und wird ohne Beachtung der Groß- und Kleinschreibung
erkannt; die zuletzt angegebene gilt. Alle anderen Argumente werden ignoriert.
  --version                   „Varnholt VERSION“ ausgeben und beenden;
                              braucht keinen Bildschirm
  --help, -h                  diese Hilfe ausgeben und beenden; braucht keinen Bildschirm
  /tray                       mit verborgenem Hauptfenster im Benachrichtigungsfeld starten
  /Register, /RegServer       Varnholt für Sie in die Menüs der Arbeitsumgebung eintragen,
                              dann beenden
  /Unregister, /UnregServer   entfernen, was /Register eingetragen hat, dann beenden
  /p DATEI                    DATEI öffnen, die Seite ihres Fensters drucken,
                              dann beenden
  /pt DATEI DRUCKER           wie /p, auf dem Drucker namens DRUCKER
  /dde, /Embedding, /Automation
                              werden angenommen und verlangen nichts

Mehr steht in der Handbuchseite varnholt(1).
</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInDialog</name>
    <message>
        <source>Remember</source>
        <translation>Merken</translation>
    </message>
    <message>
        <source>Keep the user name and password for this configuration in the desktop&apos;s secret store, and sign in with them without asking</source>
        <translation>Benutzername und Passwort für diese Konfiguration im Passwortspeicher der Arbeitsumgebung aufbewahren und sich damit ohne Nachfrage anmelden</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Passphrase:</source>
        <translation>Passphrase:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Response:</source>
        <translation>Antwort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>The user name is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>Der Benutzername ist zu lang für den VPN-Client, der höchstens %1 Byte in einer Zeile annimmt; es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The password is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>Das Passwort ist zu lang für den VPN-Client, der höchstens %1 Byte in einer Zeile annimmt; es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The response is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>Die Antwort ist zu lang für den VPN-Client, der höchstens %1 Byte in einer Zeile annimmt; es wurde nichts gesendet.</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInSession</name>
    <message>
        <source>the passphrase did not unlock the private key</source>
        <translation>die Passphrase hat den privaten Schlüssel nicht entsperrt</translation>
    </message>
    <message>
        <source>The last answer was refused: %1.</source>
        <translation>Die letzte Antwort wurde abgelehnt: %1.</translation>
    </message>
    <message>
        <source>The VPN server asks you to sign in at this address:</source>
        <translation>Der VPN-Server bittet Sie, sich unter dieser Adresse anzumelden:</translation>
    </message>
    <message>
        <source>The passphrase of the configuration&apos;s private key:</source>
        <translation>Die Passphrase des privaten Schlüssels der Konfiguration:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” password:</source>
        <translation>Der VPN-Client fragt nach dem Passwort „%1“:</translation>
    </message>
    <message>
        <source>The VPN client asks you to confirm “%1”.</source>
        <translation>Der VPN-Client bittet Sie, „%1“ zu bestätigen.</translation>
    </message>
    <message>
        <source>The VPN client asks for “%1”:</source>
        <translation>Der VPN-Client fragt nach „%1“:</translation>
    </message>
    <message>
        <source>The HTTP proxy asks for your user name and password:</source>
        <translation>Der HTTP-Proxy fragt nach Ihrem Benutzernamen und Passwort:</translation>
    </message>
    <message>
        <source>The VPN server asks for your user name and password:</source>
        <translation>Der VPN-Server fragt nach Ihrem Benutzernamen und Passwort:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” user name and password:</source>
        <translation>Der VPN-Client fragt nach Benutzername und Passwort für „%1“:</translation>
    </message>
    <message numerus="yes">
        <source>Answer within %n seconds.</source>
        <translation>
            <numerusform>Antworten Sie innerhalb von %n Sekunde.</numerusform>
            <numerusform>Antworten Sie innerhalb von %n Sekunden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::TrayMenu</name>
    <message>
        <source>Show Varnholt</source>
        <translation>Varnholt anzeigen</translation>
    </message>
    <message>
        <source>All Connections...</source>
        <translation>Alle Verbindungen...</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation>Mit der Arbeitsumgebung starten</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Reconnect %1</source>
        <translation>%1 erneut verbinden</translation>
    </message>
    <message>
        <source>Connect %1 when Varnholt starts</source>
        <translation>%1 beim Start von Varnholt verbinden</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <comment>a connection in the icon&apos;s menu: its name, its state</comment>
        <translation>%1 — %2</translation>
    </message>
</context>
</TS>
