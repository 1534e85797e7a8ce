<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>Commands</name>
    <message>
        <source>Copy configurations into the list of connections
Import</source>
        <translation>Configuraties naar de lijst met verbindingen kopiëren
Importeren</translation>
    </message>
    <message>
        <source>Copy every configuration of a folder into the list of connections
Import Folder</source>
        <translation>Alle configuraties uit een map naar de lijst met verbindingen kopiëren
Map importeren</translation>
    </message>
    <message>
        <source>Show or hide the list of connections
Connections</source>
        <translation>De lijst met verbindingen tonen of verbergen
Verbindingen</translation>
    </message>
    <message>
        <source>&amp;Connections</source>
        <translation>&amp;Verbindingen</translation>
    </message>
    <message>
        <source>&amp;Import...	Ctrl+I</source>
        <translation>&amp;Importeren...	Ctrl+I</translation>
    </message>
    <message>
        <source>Import &amp;Folder...</source>
        <translation>&amp;Map importeren...</translation>
    </message>
    <message>
        <source>Start the connection again in its window, once it has ended
Connect</source>
        <translation>De verbinding opnieuw starten in haar venster, nadat ze is beëindigd
Verbinden</translation>
    </message>
    <message>
        <source>Copy this configuration into the list of connections
Add to Connections</source>
        <translation>Deze configuratie naar de lijst met verbindingen kopiëren
Toevoegen aan verbindingen</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>Ver&amp;binden</translation>
    </message>
    <message>
        <source>&amp;Add to Connections</source>
        <translation>To&amp;evoegen aan verbindingen</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Gereed</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Een nieuw document maken
Nieuw</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Een bestaand document openen
Openen</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Het actieve document sluiten
Sluiten</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Het actieve document opslaan
Opslaan</translation>
    </message>
    <message>
        <source>Restart the active connection at once, keeping its client
Reconnect</source>
        <translation>De actieve verbinding meteen opnieuw starten, met behoud van haar client
Opnieuw verbinden</translation>
    </message>
    <message>
        <source>Connect this configuration whenever Varnholt starts
Connect When Varnholt Starts</source>
        <translation>Deze configuratie verbinden telkens wanneer Varnholt start
Verbinden bij het starten van Varnholt</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>De printer en de afdrukopties wijzigen
Afdrukinstellingen</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Het actieve document afdrukken
Afdrukken</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Volledige pagina&apos;s weergeven
Afdrukvoorbeeld</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>De selectie kopiëren en op het klembord plaatsen
Kopiëren</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>De selectie knippen en op het klembord plaatsen
Knippen</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>De inhoud van het klembord invoegen
Plakken</translation>
    </message>
    <message>
        <source>Select every message the connection keeps
Select All</source>
        <translation>Alle berichten selecteren die de verbinding bewaart
Alles selecteren</translation>
    </message>
    <message>
        <source>Find a text in the messages
Find</source>
        <translation>Een tekst in de berichten zoeken
Zoeken</translation>
    </message>
    <message>
        <source>Find the next match
Find Next</source>
        <translation>De volgende overeenkomst zoeken
Volgende zoeken</translation>
    </message>
    <message>
        <source>Find the previous match
Find Previous</source>
        <translation>De vorige overeenkomst zoeken
Vorige zoeken</translation>
    </message>
    <message>
        <source>Open another window for the active document
New Window</source>
        <translation>Nog een venster voor het actieve document openen
Nieuw venster</translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window
Arrange Icons</source>
        <translation>Pictogrammen onder in het venster schikken
Pictogrammen schikken</translation>
    </message>
    <message>
        <source>Arrange windows so they overlap
Cascade Windows</source>
        <translation>Vensters overlappend schikken
Trapsgewijs schikken</translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles
Tile Windows</source>
        <translation>Vensters naast elkaar schikken, zonder dat ze overlappen
Naast elkaar schikken</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programma-informatie, versienummer en copyright weergeven
Over</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>De toepassing afsluiten; vraagt om documenten op te slaan
Afsluiten</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>De werkbalk tonen of verbergen
Werkbalk aan/uit</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>De statusbalk tonen of verbergen
Statusbalk aan/uit</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Beeld</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Werkbalk</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusbalk</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hulp</translation>
    </message>
    <message>
        <source>&amp;About Varnholt...</source>
        <translation>&amp;Over Varnholt...</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Openen...	Ctrl+O</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Afd&amp;rukinstellingen...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Sluiten</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Afsluiten</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>Op&amp;nieuw verbinden</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Verbinden bij het star&amp;ten van Varnholt</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>Af&amp;drukken...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Afdruk&amp;voorbeeld</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Be&amp;werken</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Kopiëren	Ctrl+C</translation>
    </message>
    <message>
        <source>Select &amp;All	Ctrl+A</source>
        <translation>&amp;Alles selecteren	Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>&amp;Zoeken...	Ctrl+F</translation>
    </message>
    <message>
        <source>Find &amp;Next	F3</source>
        <translation>&amp;Volgende zoeken	F3</translation>
    </message>
    <message>
        <source>Find &amp;Previous	Shift+F3</source>
        <translation>V&amp;orige zoeken	Shift+F3</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>V&amp;enster</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Nieuw venster</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Trapsgewijs</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>Naast &amp;elkaar</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>Pictogrammen &amp;schikken</translation>
    </message>
    <message>
        <source>About Varnholt</source>
        <translation>Over Varnholt</translation>
    </message>
    <message>
        <source>Varnholt Version %1</source>
        <translation>Varnholt versie %1</translation>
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
        <translation>Map importeren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importeren</translation>
    </message>
    <message>
        <source>Configurations (*.ovpn *.conf);;All Files (*)</source>
        <translation>Configuraties (*.ovpn *.conf);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Opslaan als</translation>
    </message>
    <message>
        <source>Log Files (*.log);;All Files (*)</source>
        <translation>Logbestanden (*.log);;Alle bestanden (*)</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Afdrukinstellingen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Afdrukvoorbeeld</translation>
    </message>
</context>
<context>
    <name>varnholt::CMainFrame</name>
    <message>
        <source>Morvane VPN Management Window</source>
        <translation>Beheervenster van Morvane VPN</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtApp</name>
    <message>
        <source>Connections</source>
        <translation>Verbindingen</translation>
    </message>
    <message>
        <source>No secret store is at hand: nothing is remembered.</source>
        <translation>Er is geen wachtwoordopslag beschikbaar: er is niets onthouden.</translation>
    </message>
    <message>
        <source>The remembered password is forgotten.</source>
        <translation>Het onthouden wachtwoord is vergeten.</translation>
    </message>
    <message>
        <source>The secret store did not take the change: %1.</source>
        <translation>De wachtwoordopslag heeft de wijziging niet overgenomen: %1.</translation>
    </message>
    <message>
        <source>Remove Connection</source>
        <translation>Verbinding verwijderen</translation>
    </message>
    <message>
        <source>Remove %1 from the list? Its copy and its remembered password go with it; the file it was imported from stays.</source>
        <translation>%1 uit de lijst verwijderen? De kopie en het onthouden wachtwoord worden ook verwijderd; het bestand waaruit de verbinding is geïmporteerd, blijft bestaan.</translation>
    </message>
    <message>
        <source>%1 was added to the list of connections.</source>
        <translation>%1 is toegevoegd aan de lijst met verbindingen.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is not a regular file. Settings are kept until Varnholt ends.</source>
        <translation>Het instellingenbestand %1 is niet gelezen: het is geen gewoon bestand. De instellingen blijven alleen bewaard tot Varnholt wordt afgesloten.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is larger than %2 KiB. Settings are kept until Varnholt ends.</source>
        <translation>Het instellingenbestand %1 is niet gelezen: het is groter dan %2 KiB. De instellingen blijven alleen bewaard tot Varnholt wordt afgesloten.</translation>
    </message>
    <message>
        <source>could not write %1</source>
        <translation>kon %1 niet schrijven</translation>
    </message>
    <message>
        <source>Nothing was opened to print.</source>
        <translation>Er is niets geopend om af te drukken.</translation>
    </message>
    <message>
        <source>%1 is gone: not connected.</source>
        <translation>%1 ontbreekt: niet verbonden.</translation>
    </message>
    <message numerus="yes">
        <source>%1 are gone: not connected.</source>
        <translation>
            <numerusform>%1 ontbreekt: niet verbonden.</numerusform>
            <numerusform>%1 ontbreken: niet verbonden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtDoc</name>
    <message>
        <source>asked by the user</source>
        <translation>op verzoek van de gebruiker</translation>
    </message>
    <message>
        <source>The log was not saved: %1 is the configuration file itself.</source>
        <translation>Het logboek is niet opgeslagen: %1 is het configuratiebestand zelf.</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2.</source>
        <translation>Het logboek kon niet worden opgeslagen in %1: %2.</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtView</name>
    <message>
        <source>Messages</source>
        <translation>Berichten</translation>
    </message>
    <message>
        <source>New lines below. Press End to show them.</source>
        <translation>Nieuwe regels hieronder. Druk op End om ze te tonen.</translation>
    </message>
    <message>
        <source>Printing is not available.</source>
        <translation>Afdrukken is niet beschikbaar.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClassesRegistry</name>
    <message>
        <source>%1 was not read: it is not a regular file.</source>
        <translation>%1 is niet gelezen: het is geen gewoon bestand.</translation>
    </message>
    <message>
        <source>%1 was not read: it is larger than %2 KiB.</source>
        <translation>%1 is niet gelezen: het bestand is groter dan %2 KiB.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClientProcess</name>
    <message>
        <source>The VPN client&apos;s output could not be read: %1.</source>
        <translation>De uitvoer van de VPN-client kon niet worden gelezen: %1.</translation>
    </message>
    <message>
        <source>the folder “%1” does not exist</source>
        <translation>de map “%1” bestaat niet</translation>
    </message>
    <message>
        <source>no such program</source>
        <translation>programma niet gevonden</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>toegang geweigerd</translation>
    </message>
    <message>
        <source>Could not start “%1”: %2.</source>
        <translation>Kon “%1” niet starten: %2.</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>afsluitstatus %1</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>signaal %1</translation>
    </message>
    <message>
        <source>signal SIG%1: %2</source>
        <translation>signaal SIG%1: %2</translation>
    </message>
    <message>
        <source>The VPN client has ended (%1).</source>
        <translation>De VPN-client is beëindigd (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::Connection</name>
    <message>
        <source>The connection was started again.</source>
        <translation>De verbinding is opnieuw gestart.</translation>
    </message>
    <message>
        <source>No run command is registered for VPN configurations (OpenVPNFile\shell\run in classes.conf).</source>
        <translation>Er is geen startopdracht geregistreerd voor VPN-configuraties (OpenVPNFile\shell\run in classes.conf).</translation>
    </message>
    <message>
        <source>The registered run command contains a NUL byte.</source>
        <translation>De geregistreerde startopdracht bevat een NUL-byte.</translation>
    </message>
    <message>
        <source>The registered run command is longer than %1 bytes.</source>
        <translation>De geregistreerde startopdracht is langer dan %1 bytes.</translation>
    </message>
    <message>
        <source>The command line for %1 would be longer than %2 bytes.</source>
        <translation>De opdrachtregel voor %1 zou langer zijn dan %2 bytes.</translation>
    </message>
    <message>
        <source>Could not start the VPN client: the registered run command is empty.</source>
        <translation>Kon de VPN-client niet starten: de geregistreerde startopdracht is leeg.</translation>
    </message>
    <message>
        <source>The run command does not pass the configuration with --config; the client runs without Varnholt&apos;s control channel.</source>
        <translation>De startopdracht geeft de configuratie niet door met --config; de client draait zonder het besturingskanaal van Varnholt.</translation>
    </message>
    <message>
        <source>%1 The client runs without it.</source>
        <comment>after why the control channel did not open</comment>
        <translation>%1 De client draait zonder besturingskanaal.</translation>
    </message>
    <message numerus="yes">
        <source>The VPN client has not opened Varnholt&apos;s control channel in %n seconds. Until it does, Varnholt cannot tell how the connection is doing, answer what the client asks to sign in, or ask it to stop through the channel (closing the window still ends it). The client may be waiting for something else, such as a question on a terminal, or it may not be the openvpn client; its messages here may tell.</source>
        <translation>
            <numerusform>De VPN-client heeft het besturingskanaal van Varnholt na %n seconde nog niet geopend. Zolang dat niet gebeurt, kan Varnholt niet zien hoe het met de verbinding gaat, niet antwoorden op wat de client vraagt om aan te melden en de client niet via het kanaal vragen te stoppen (het venster sluiten beëindigt de client nog steeds). De client wacht misschien op iets anders, zoals een vraag in een terminal, of het is misschien niet de openvpn-client; de berichten hier kunnen dat laten zien.</numerusform>
            <numerusform>De VPN-client heeft het besturingskanaal van Varnholt na %n seconden nog niet geopend. Zolang dat niet gebeurt, kan Varnholt niet zien hoe het met de verbinding gaat, niet antwoorden op wat de client vraagt om aan te melden en de client niet via het kanaal vragen te stoppen (het venster sluiten beëindigt de client nog steeds). De client wacht misschien op iets anders, zoals een vraag in een terminal, of het is misschien niet de openvpn-client; de berichten hier kunnen dat laten zien.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, but the client has not opened its control channel: its state is not known</source>
        <translation>%1, maar de client heeft zijn besturingskanaal niet geopend: de status is onbekend</translation>
    </message>
    <message>
        <source>The VPN client was stopped.</source>
        <translation>De VPN-client is gestopt.</translation>
    </message>
    <message>
        <source>Varnholt told the VPN client to reconnect (%1).</source>
        <translation>Varnholt heeft de VPN-client gevraagd opnieuw te verbinden (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionList</name>
    <message>
        <source>after sleep</source>
        <translation>na de slaapstand</translation>
    </message>
    <message>
        <source>the network changed</source>
        <translation>het netwerk is gewijzigd</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionListModel</name>
    <message>
        <source>never connected</source>
        <translation>nooit verbonden</translation>
    </message>
    <message>
        <source>connected today at %1</source>
        <translation>vandaag om %1 verbonden</translation>
    </message>
    <message>
        <source>connected yesterday at %1</source>
        <translation>gisteren om %1 verbonden</translation>
    </message>
    <message>
        <source>connected on %1</source>
        <translation>verbonden op %1</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 ontbreekt</translation>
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
        <translation>De VPN-verbinding is tot stand gebracht.</translation>
    </message>
    <message>
        <source>The VPN connection is up, with the address %1.</source>
        <translation>De VPN-verbinding is tot stand gebracht, met het adres %1.</translation>
    </message>
    <message>
        <source>%1 connected</source>
        <translation>%1 verbonden</translation>
    </message>
    <message>
        <source>Reconnecting: %1.</source>
        <translation>Bezig met opnieuw verbinden: %1.</translation>
    </message>
    <message>
        <source>Reconnecting.</source>
        <translation>Bezig met opnieuw verbinden.</translation>
    </message>
    <message>
        <source>Disconnected: %1.</source>
        <translation>Verbinding verbroken: %1.</translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation>Verbinding verbroken.</translation>
    </message>
    <message>
        <source>%1 lost its connection</source>
        <translation>%1 heeft de verbinding verloren</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 mislukt</translation>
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
        <translation>wacht op het netwerk</translation>
    </message>
    <message>
        <source>the client closed its control channel</source>
        <translation>de client heeft zijn besturingskanaal gesloten</translation>
    </message>
    <message>
        <source>closed by the user</source>
        <translation>gesloten door de gebruiker</translation>
    </message>
    <message>
        <source>sign-in refused</source>
        <translation>aanmelding geweigerd</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>the client&apos;s last word, then how it ended</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>ended by the client (%1)</source>
        <translation>beëindigd door de client (%1)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Bezig met verbinden</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Bezig met aanmelden</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbonden</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Bezig met opnieuw verbinden</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Verbinding verbroken</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Mislukt</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Actief</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Beëindigd</translation>
    </message>
    <message>
        <source>Connecting since %1</source>
        <translation>Bezig met verbinden sinds %1</translation>
    </message>
    <message>
        <source>Signing in since %1</source>
        <translation>Bezig met aanmelden sinds %1</translation>
    </message>
    <message>
        <source>Connected since %1</source>
        <translation>Verbonden sinds %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1</source>
        <translation>Bezig met opnieuw verbinden sinds %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1 (%2)</source>
        <translation>Bezig met opnieuw verbinden sinds %1 (%2)</translation>
    </message>
    <message>
        <source>Running since %1</source>
        <translation>Actief sinds %1</translation>
    </message>
    <message>
        <source>%1, the computer is going to sleep</source>
        <translation>%1, de computer gaat in de slaapstand</translation>
    </message>
    <message>
        <source>Disconnected: %1</source>
        <translation>Verbinding verbroken: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Mislukt: %1</translation>
    </message>
    <message>
        <source>Ended: %1</source>
        <translation>Beëindigd: %1</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>minder dan een minuut</translation>
    </message>
    <message numerus="yes">
        <source>%Ln min</source>
        <translation>
            <numerusform>%Ln min</numerusform>
            <numerusform>%Ln min</numerusform>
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
            <numerusform>%Ln u</numerusform>
            <numerusform>%Ln u</numerusform>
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
            <numerusform>%Ln dag</numerusform>
            <numerusform>%Ln dagen</numerusform>
        </translation>
    </message>
    <message>
        <source>Connecting for %1</source>
        <translation>Al %1 bezig met verbinden</translation>
    </message>
    <message>
        <source>Signing in for %1</source>
        <translation>Al %1 bezig met aanmelden</translation>
    </message>
    <message>
        <source>Connected for %1</source>
        <translation>Al %1 verbonden</translation>
    </message>
    <message>
        <source>Reconnecting for %1</source>
        <translation>Al %1 bezig met opnieuw verbinden</translation>
    </message>
    <message>
        <source>Reconnecting for %1 (%2)</source>
        <translation>Al %1 bezig met opnieuw verbinden (%2)</translation>
    </message>
    <message>
        <source>Running for %1</source>
        <translation>Al %1 actief</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>a state, then how DNS was set</comment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>address %1</source>
        <translation>adres %1</translation>
    </message>
    <message>
        <source>server %1</source>
        <translation>server %1</translation>
    </message>
    <message>
        <source>in %1 (%2/s)</source>
        <translation>ontvangen %1 (%2/s)</translation>
    </message>
    <message>
        <source>out %1 (%2/s)</source>
        <translation>verzonden %1 (%2/s)</translation>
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
        <translation>Er is geen verbinding geïmporteerd.</translation>
    </message>
    <message>
        <source>One connection was imported.</source>
        <translation>Er is één verbinding geïmporteerd.</translation>
    </message>
    <message>
        <source>%1 connections were imported.</source>
        <translation>Er zijn %1 verbindingen geïmporteerd.</translation>
    </message>
    <message>
        <source>One file was not imported:</source>
        <translation>Eén bestand is niet geïmporteerd:</translation>
    </message>
    <message>
        <source>%1 files were not imported:</source>
        <translation>%1 bestanden zijn niet geïmporteerd:</translation>
    </message>
    <message>
        <source>The list of connections (%1) cannot be read.</source>
        <translation>De lijst met verbindingen (%1) kan niet worden gelezen.</translation>
    </message>
    <message>
        <source>The list of connections (%1) is damaged: %2.</source>
        <translation>De lijst met verbindingen (%1) is beschadigd: %2.</translation>
    </message>
    <message>
        <source>The list of connections (%1) could not be written: %2.</source>
        <translation>De lijst met verbindingen (%1) kon niet worden geschreven: %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>De map %1 kon niet worden aangemaakt.</translation>
    </message>
    <message>
        <source>It could not be copied: %1.</source>
        <translation>Het bestand kon niet worden gekopieerd: %1.</translation>
    </message>
    <message>
        <source>It could not be moved into %1.</source>
        <translation>Het bestand kon niet naar %1 worden verplaatst.</translation>
    </message>
    <message>
        <source>There is no such connection.</source>
        <translation>Deze verbinding bestaat niet.</translation>
    </message>
    <message>
        <source>A connection needs a name.</source>
        <translation>Een verbinding heeft een naam nodig.</translation>
    </message>
    <message>
        <source>Another connection is called %1.</source>
        <translation>Een andere verbinding heet al %1.</translation>
    </message>
    <message>
        <source>The copy in %1 could not be removed entirely.</source>
        <translation>De kopie in %1 kon niet volledig worden verwijderd.</translation>
    </message>
    <message>
        <source>It is a link to a file that is missing or that you cannot reach.</source>
        <translation>Het is een koppeling naar een bestand dat ontbreekt of dat u niet kunt bereiken.</translation>
    </message>
    <message>
        <source>It is missing.</source>
        <translation>Het bestand ontbreekt.</translation>
    </message>
    <message>
        <source>It cannot be read: %1.</source>
        <translation>Het bestand kan niet worden gelezen: %1.</translation>
    </message>
    <message>
        <source>It is a FIFO, not a file.</source>
        <translation>Het is een FIFO, geen bestand.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>Het is een apparaat, geen bestand.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Het is een map, geen bestand.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Het is geen gewoon bestand.</translation>
    </message>
    <message>
        <source>It is larger than 1 MiB.</source>
        <translation>Het bestand is groter dan 1 MiB.</translation>
    </message>
    <message>
        <source>It is a link to a file that you may not read.</source>
        <translation>Het is een koppeling naar een bestand dat u niet mag lezen.</translation>
    </message>
    <message>
        <source>The folder for %1 could not be made.</source>
        <translation>De map voor %1 kon niet worden aangemaakt.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>%1 kon niet worden geschreven: %2.</translation>
    </message>
    <message>
        <source>It is not a VPN configuration: it names no server (remote).</source>
        <translation>Het is geen VPN-configuratie: er wordt geen server (remote) in genoemd.</translation>
    </message>
    <message>
        <source>It is not a VPN configuration that can be read (%1).</source>
        <translation>Het is geen leesbare VPN-configuratie (%1).</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), which is missing.</source>
        <translation>Het bestand verwijst naar de map %1 (%2), die ontbreekt.</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), where %3 cannot be copied: %4</source>
        <translation>Het bestand verwijst naar de map %1 (%2), waarin %3 niet kan worden gekopieerd: %4</translation>
    </message>
    <message>
        <source>It names %1 (%2), which cannot be copied: %3</source>
        <translation>Het bestand verwijst naar %1 (%2), dat niet kan worden gekopieerd: %3</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionsPanel</name>
    <message>
        <source>Search connections (Ctrl+K)</source>
        <translation>Verbindingen doorzoeken (Ctrl+K)</translation>
    </message>
    <message>
        <source>No connections yet.

Choose Import... in the Connect menu (Ctrl+I) to add the configurations your VPN provider gave you: several files or a whole folder at once.</source>
        <translation>Nog geen verbindingen.

Kies ‘Importeren...’ in het menu ‘Verbinden’ (Ctrl+I) om de configuraties toe te voegen die u van uw VPN-aanbieder hebt gekregen: meerdere bestanden of een hele map tegelijk.</translation>
    </message>
    <message>
        <source>No connection&apos;s name holds this text.</source>
        <translation>Geen enkele verbindingsnaam bevat deze tekst.</translation>
    </message>
    <message>
        <source>&amp;Rename	F2</source>
        <translation>&amp;Hernoemen	F2</translation>
    </message>
    <message>
        <source>Re&amp;move...	Delete</source>
        <translation>V&amp;erwijderen...	Delete</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importeren...</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>Verbinding ver&amp;breken</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>In &amp;map tonen</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Verbinden bij het &amp;starten van Varnholt</translation>
    </message>
    <message>
        <source>Forget the Remembered &amp;Password</source>
        <translation>Onthouden &amp;wachtwoord vergeten</translation>
    </message>
</context>
<context>
    <name>varnholt::DesktopIntegration</name>
    <message>
        <source>%1 asks you to sign in</source>
        <translation>%1 vraagt u zich aan te melden</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 kon niet worden geschreven.</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>%1 kon niet worden verwijderd.</translation>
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
        <translation>Tonen</translation>
    </message>
</context>
<context>
    <name>varnholt::FindBar</name>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Zoeken:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Zoeken</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Vorige overeenkomst</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Volgende overeenkomst</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>Zoekbalk sluiten</translation>
    </message>
</context>
<context>
    <name>varnholt::FindController</name>
    <message>
        <source>No matches</source>
        <translation>Geen overeenkomsten</translation>
    </message>
    <message>
        <source>No matches…</source>
        <comment>the search goes on</comment>
        <translation>Geen overeenkomsten…</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches</source>
        <translation>
            <numerusform>%1 van %n overeenkomst</numerusform>
            <numerusform>%1 van %n overeenkomsten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%1 van %n overeenkomst…</numerusform>
            <numerusform>%1 van %n overeenkomsten…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n overeenkomst</numerusform>
            <numerusform>%n overeenkomsten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%n overeenkomst…</numerusform>
            <numerusform>%n overeenkomsten…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::HelperReport</name>
    <message>
        <source>No polkit authentication agent is running, so the administrator&apos;s password cannot be asked for.</source>
        <translation>Er draait geen polkit-authenticatieagent, dus er kan niet om het beheerderswachtwoord worden gevraagd.</translation>
    </message>
    <message>
        <source>polkit did not allow the VPN helper to start: an administrator&apos;s password is needed, or membership of the group varnholt.</source>
        <translation>polkit heeft het starten van het VPN-hulpprogramma niet toegestaan: daarvoor is een beheerderswachtwoord nodig, of lidmaatschap van de groep varnholt.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementChannel</name>
    <message>
        <source>The control channel has no folder of the user&apos;s own: XDG_RUNTIME_DIR is not set to one, and %1, used in its place, belongs to another user or may be entered by others. Set XDG_RUNTIME_DIR to a folder that only you may enter (mode 0700), as a desktop login does.</source>
        <translation>Het besturingskanaal heeft geen eigen map van de gebruiker: XDG_RUNTIME_DIR wijst niet naar zo&apos;n map, en %1, dat in plaats daarvan wordt gebruikt, is van een andere gebruiker of is ook voor anderen toegankelijk. Stel XDG_RUNTIME_DIR in op een map die alleen voor u toegankelijk is (modus 0700), zoals een aanmelding bij het bureaublad doet.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 could not be made: %2.</source>
        <translation>De map %1 van het besturingskanaal kon niet worden aangemaakt: %2.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 is not a folder of the user&apos;s own.</source>
        <translation>De map %1 van het besturingskanaal is geen eigen map van de gebruiker.</translation>
    </message>
    <message>
        <source>The control channel cannot be opened: its socket %1 would be longer than the %2 bytes a socket&apos;s name may have. Set XDG_RUNTIME_DIR to a folder with a shorter path.</source>
        <translation>Het besturingskanaal kan niet worden geopend: de socket %1 zou langer zijn dan de %2 bytes die de naam van een socket mag hebben. Stel XDG_RUNTIME_DIR in op een map met een korter pad.</translation>
    </message>
    <message>
        <source>The control channel could not be opened: %1.</source>
        <translation>Het besturingskanaal kon niet worden geopend: %1.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementSession</name>
    <message>
        <source>The VPN client refused “%1”: %2</source>
        <translation>De VPN-client heeft “%1” geweigerd: %2</translation>
    </message>
    <message>
        <source>The configuration&apos;s own “management” line asks for a password on the control channel; Varnholt sends none and closes the channel, which ends the client.</source>
        <translation>De eigen “management”-regel van de configuratie vraagt om een wachtwoord op het besturingskanaal; Varnholt stuurt er geen en sluit het kanaal, waardoor de client stopt.</translation>
    </message>
    <message>
        <source>the configuration asks for a password for the control channel</source>
        <translation>de configuratie vraagt om een wachtwoord voor het besturingskanaal</translation>
    </message>
    <message>
        <source>The configuration asks to confirm each server (management-query-remote); Varnholt accepts the configuration&apos;s own.</source>
        <translation>De configuratie vraagt om elke server te bevestigen (management-query-remote); Varnholt accepteert de servers uit de configuratie.</translation>
    </message>
    <message>
        <source>The configuration asks Varnholt for a proxy (management-query-proxy), which it cannot give; it closes the control channel, which ends the client.</source>
        <translation>De configuratie vraagt Varnholt om een proxy (management-query-proxy), die het niet kan geven; Varnholt sluit het besturingskanaal, waardoor de client stopt.</translation>
    </message>
    <message>
        <source>the configuration asks for a proxy</source>
        <translation>de configuratie vraagt om een proxy</translation>
    </message>
    <message>
        <source>The configuration keeps its key or certificate outside the client (management-external-key or -cert), which Varnholt cannot serve; it closes the control channel, which ends the client.</source>
        <translation>De configuratie bewaart haar sleutel of certificaat buiten de client (management-external-key of -cert), wat Varnholt niet kan leveren; Varnholt sluit het besturingskanaal, waardoor de client stopt.</translation>
    </message>
    <message>
        <source>the configuration keeps its key outside the client</source>
        <translation>de configuratie bewaart haar sleutel buiten de client</translation>
    </message>
    <message>
        <source>The VPN client asks “%1”, which Varnholt cannot answer; it closes the control channel, which ends the client.</source>
        <translation>De VPN-client vraagt “%1”, wat Varnholt niet kan beantwoorden; Varnholt sluit het besturingskanaal, waardoor de client stopt.</translation>
    </message>
    <message>
        <source>the client asked a question Varnholt cannot answer</source>
        <translation>de client stelde een vraag die Varnholt niet kan beantwoorden</translation>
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
        <translation>De pagina kon niet naar %1 worden geschreven.</translation>
    </message>
    <message>
        <source>The page could not be printed on %1.</source>
        <translation>De pagina kon niet op %1 worden afgedrukt.</translation>
    </message>
</context>
<context>
    <name>varnholt::SecretStore</name>
    <message>
        <source>no session bus to reach it by</source>
        <translation>geen sessiebus om de opslag via te bereiken</translation>
    </message>
    <message>
        <source>no Secret Service on the session bus</source>
        <translation>geen Secret Service op de sessiebus</translation>
    </message>
    <message>
        <source>not stored</source>
        <translation>niet opgeslagen</translation>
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
        <translation>Gebruik: varnholt [OPTIE]
Start de openvpn-client voor elke VPN-configuratie die met Verbinden &gt; Openen...
(Ctrl+O) wordt geopend, en toont de uitvoer in het eigen venster van de configuratie.

Een optie begint met - of / en wordt herkend zonder op hoofdletters te letten; de
laatste telt. Elk ander argument wordt genegeerd.
  --version                   &quot;Varnholt VERSION&quot; tonen en afsluiten;
                              heeft geen scherm nodig
  --help, -h                  deze hulp tonen en afsluiten; heeft geen scherm nodig
  /tray                       starten met het hoofdvenster verborgen in het systeemvak
  /Register, /RegServer       Varnholt voor u aan de menu&apos;s van het bureaublad toevoegen,
                              dan afsluiten
  /Unregister, /UnregServer   verwijderen wat /Register schreef, dan afsluiten
  /p BESTAND                  BESTAND openen, de pagina van zijn venster afdrukken,
                              dan afsluiten
  /pt BESTAND PRINTER         als /p, op de printer met de naam PRINTER
  /dde, /Embedding, /Automation
                              worden geaccepteerd en vragen om niets

De man-pagina varnholt(1) vertelt meer.
</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInDialog</name>
    <message>
        <source>Remember</source>
        <translation>Onthouden</translation>
    </message>
    <message>
        <source>Keep the user name and password for this configuration in the desktop&apos;s secret store, and sign in with them without asking</source>
        <translation>De gebruikersnaam en het wachtwoord voor deze configuratie in de wachtwoordopslag van het bureaublad bewaren, en er zonder te vragen mee aanmelden</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Gebruikersnaam:</translation>
    </message>
    <message>
        <source>Passphrase:</source>
        <translation>Wachtwoordzin:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Wachtwoord:</translation>
    </message>
    <message>
        <source>Response:</source>
        <translation>Antwoord:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Aanmelden</translation>
    </message>
    <message>
        <source>The user name is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>De gebruikersnaam is te lang voor de VPN-client, die hoogstens %1 bytes op één regel aanneemt; er is niets verzonden.</translation>
    </message>
    <message>
        <source>The password is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>Het wachtwoord is te lang voor de VPN-client, die hoogstens %1 bytes op één regel aanneemt; er is niets verzonden.</translation>
    </message>
    <message>
        <source>The response is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>Het antwoord is te lang voor de VPN-client, die hoogstens %1 bytes op één regel aanneemt; er is niets verzonden.</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInSession</name>
    <message>
        <source>the passphrase did not unlock the private key</source>
        <translation>de wachtwoordzin heeft de privésleutel niet ontgrendeld</translation>
    </message>
    <message>
        <source>The last answer was refused: %1.</source>
        <translation>Het laatste antwoord is geweigerd: %1.</translation>
    </message>
    <message>
        <source>The VPN server asks you to sign in at this address:</source>
        <translation>De VPN-server vraagt u zich op dit adres aan te melden:</translation>
    </message>
    <message>
        <source>The passphrase of the configuration&apos;s private key:</source>
        <translation>De wachtwoordzin van de privésleutel van de configuratie:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” password:</source>
        <translation>De VPN-client vraagt om het wachtwoord “%1”:</translation>
    </message>
    <message>
        <source>The VPN client asks you to confirm “%1”.</source>
        <translation>De VPN-client vraagt u “%1” te bevestigen.</translation>
    </message>
    <message>
        <source>The VPN client asks for “%1”:</source>
        <translation>De VPN-client vraagt om “%1”:</translation>
    </message>
    <message>
        <source>The HTTP proxy asks for your user name and password:</source>
        <translation>De HTTP-proxy vraagt om uw gebruikersnaam en wachtwoord:</translation>
    </message>
    <message>
        <source>The VPN server asks for your user name and password:</source>
        <translation>De VPN-server vraagt om uw gebruikersnaam en wachtwoord:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” user name and password:</source>
        <translation>De VPN-client vraagt om de gebruikersnaam en het wachtwoord voor “%1”:</translation>
    </message>
    <message numerus="yes">
        <source>Answer within %n seconds.</source>
        <translation>
            <numerusform>Antwoord binnen %n seconde.</numerusform>
            <numerusform>Antwoord binnen %n seconden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::TrayMenu</name>
    <message>
        <source>Show Varnholt</source>
        <translation>Varnholt tonen</translation>
    </message>
    <message>
        <source>All Connections...</source>
        <translation>Alle verbindingen...</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Meldingen</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation>Starten met het bureaublad</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Reconnect %1</source>
        <translation>%1 opnieuw verbinden</translation>
    </message>
    <message>
        <source>Connect %1 when Varnholt starts</source>
        <translation>%1 verbinden bij het starten van Varnholt</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <comment>a connection in the icon&apos;s menu: its name, its state</comment>
        <translation>%1 — %2</translation>
    </message>
</context>
</TS>
