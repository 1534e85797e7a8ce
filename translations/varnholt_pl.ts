<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>Commands</name>
    <message>
        <source>Copy configurations into the list of connections
Import</source>
        <translation>Kopiuje konfiguracje do listy połączeń
Importuj</translation>
    </message>
    <message>
        <source>Copy every configuration of a folder into the list of connections
Import Folder</source>
        <translation>Kopiuje wszystkie konfiguracje z katalogu do listy połączeń
Importuj katalog</translation>
    </message>
    <message>
        <source>Show or hide the list of connections
Connections</source>
        <translation>Pokazuje lub ukrywa listę połączeń
Połączenia</translation>
    </message>
    <message>
        <source>&amp;Connections</source>
        <translation>&amp;Połączenia</translation>
    </message>
    <message>
        <source>&amp;Import...	Ctrl+I</source>
        <translation>&amp;Importuj...	Ctrl+I</translation>
    </message>
    <message>
        <source>Import &amp;Folder...</source>
        <translation>Importuj &amp;katalog...</translation>
    </message>
    <message>
        <source>Start the connection again in its window, once it has ended
Connect</source>
        <translation>Uruchamia połączenie ponownie w jego oknie, gdy się zakończyło
Połącz</translation>
    </message>
    <message>
        <source>Copy this configuration into the list of connections
Add to Connections</source>
        <translation>Kopiuje tę konfigurację do listy połączeń
Dodaj do połączeń</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>&amp;Połącz</translation>
    </message>
    <message>
        <source>&amp;Add to Connections</source>
        <translation>Dod&amp;aj do połączeń</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Gotowy</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Tworzy nowy dokument
Nowy</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Otwiera istniejący dokument
Otwórz</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Zamyka aktywny dokument
Zamknij</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Zapisuje aktywny dokument
Zapisz</translation>
    </message>
    <message>
        <source>Restart the active connection at once, keeping its client
Reconnect</source>
        <translation>Natychmiast uruchamia ponownie aktywne połączenie, zachowując jego klienta
Połącz ponownie</translation>
    </message>
    <message>
        <source>Connect this configuration whenever Varnholt starts
Connect When Varnholt Starts</source>
        <translation>Łączy tę konfigurację przy każdym uruchomieniu Varnholt
Łącz przy uruchomieniu Varnholt</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Zmienia drukarkę i opcje drukowania
Ustawienia wydruku</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Drukuje aktywny dokument
Drukuj</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Wyświetla całe strony
Podgląd wydruku</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Kopiuje zaznaczenie do schowka
Skopiuj</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Wycina zaznaczenie do schowka
Wytnij</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Wstawia zawartość schowka
Wklej</translation>
    </message>
    <message>
        <source>Select every message the connection keeps
Select All</source>
        <translation>Zaznacza wszystkie komunikaty zachowane przez połączenie
Zaznacz wszystko</translation>
    </message>
    <message>
        <source>Find a text in the messages
Find</source>
        <translation>Wyszukuje tekst w komunikatach
Znajdź</translation>
    </message>
    <message>
        <source>Find the next match
Find Next</source>
        <translation>Znajduje następne wystąpienie
Znajdź następne</translation>
    </message>
    <message>
        <source>Find the previous match
Find Previous</source>
        <translation>Znajduje poprzednie wystąpienie
Znajdź poprzednie</translation>
    </message>
    <message>
        <source>Open another window for the active document
New Window</source>
        <translation>Otwiera kolejne okno dla aktywnego dokumentu
Nowe okno</translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window
Arrange Icons</source>
        <translation>Rozmieszcza ikony u dołu okna
Rozmieść ikony</translation>
    </message>
    <message>
        <source>Arrange windows so they overlap
Cascade Windows</source>
        <translation>Układa okna tak, by na siebie zachodziły
Okna kaskadowo</translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles
Tile Windows</source>
        <translation>Układa okna obok siebie, tak by na siebie nie zachodziły
Okna sąsiadująco</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Wyświetla informacje o programie, numer wersji i prawa autorskie
O programie</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Kończy działanie programu; pyta o zapisanie dokumentów
Zakończ</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>CAPS</translation>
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
        <translation>Pokazuje lub ukrywa pasek narzędzi
Pasek narzędzi</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Pokazuje lub ukrywa pasek stanu
Pasek stanu</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Widok</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>Pasek &amp;narzędzi</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Pasek &amp;stanu</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
    <message>
        <source>&amp;About Varnholt...</source>
        <translation>&amp;O programie Varnholt...</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Połączenie</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Otwórz...	Ctrl+O</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>U&amp;stawienia wydruku...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Za&amp;mknij</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>Połącz po&amp;nownie</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Łącz przy &amp;uruchomieniu Varnholt</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Drukuj...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Podgląd &amp;wydruku</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edycja</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>S&amp;kopiuj	Ctrl+C</translation>
    </message>
    <message>
        <source>Select &amp;All	Ctrl+A</source>
        <translation>Zaznacz &amp;wszystko	Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>&amp;Znajdź...	Ctrl+F</translation>
    </message>
    <message>
        <source>Find &amp;Next	F3</source>
        <translation>Znajdź &amp;następne	F3</translation>
    </message>
    <message>
        <source>Find &amp;Previous	Shift+F3</source>
        <translation>Znajdź &amp;poprzednie	Shift+F3</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Okno</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Nowe okno</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Kaskadowo</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Sąsiadująco</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Rozmieść ikony</translation>
    </message>
    <message>
        <source>About Varnholt</source>
        <translation>O programie Varnholt</translation>
    </message>
    <message>
        <source>Varnholt Version %1</source>
        <translation>Varnholt wersja %1</translation>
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
        <translation>Importuj katalog</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importuj</translation>
    </message>
    <message>
        <source>Configurations (*.ovpn *.conf);;All Files (*)</source>
        <translation>Konfiguracje (*.ovpn *.conf);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Zapisz jako</translation>
    </message>
    <message>
        <source>Log Files (*.log);;All Files (*)</source>
        <translation>Pliki dziennika (*.log);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Ustawienia wydruku</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Podgląd wydruku</translation>
    </message>
</context>
<context>
    <name>varnholt::CMainFrame</name>
    <message>
        <source>Morvane VPN Management Window</source>
        <translation>Okno zarządzania Morvane VPN</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtApp</name>
    <message>
        <source>Connections</source>
        <translation>Połączenia</translation>
    </message>
    <message>
        <source>No secret store is at hand: nothing is remembered.</source>
        <translation>Brak dostępnego magazynu haseł: nic nie zostanie zapamiętane.</translation>
    </message>
    <message>
        <source>The remembered password is forgotten.</source>
        <translation>Zapamiętane hasło zostało zapomniane.</translation>
    </message>
    <message>
        <source>The secret store did not take the change: %1.</source>
        <translation>Magazyn haseł nie przyjął zmiany: %1.</translation>
    </message>
    <message>
        <source>Remove Connection</source>
        <translation>Usuń połączenie</translation>
    </message>
    <message>
        <source>Remove %1 from the list? Its copy and its remembered password go with it; the file it was imported from stays.</source>
        <translation>Usunąć %1 z listy? Zostaną usunięte również kopia i zapamiętane hasło; plik, z którego zaimportowano połączenie, pozostanie.</translation>
    </message>
    <message>
        <source>%1 was added to the list of connections.</source>
        <translation>Dodano %1 do listy połączeń.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is not a regular file. Settings are kept until Varnholt ends.</source>
        <translation>Nie odczytano pliku ustawień %1: nie jest to zwykły plik. Ustawienia są przechowywane do zakończenia działania Varnholt.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is larger than %2 KiB. Settings are kept until Varnholt ends.</source>
        <translation>Nie odczytano pliku ustawień %1: jest większy niż %2 KiB. Ustawienia są przechowywane do zakończenia działania Varnholt.</translation>
    </message>
    <message>
        <source>could not write %1</source>
        <translation>nie można zapisać %1</translation>
    </message>
    <message>
        <source>Nothing was opened to print.</source>
        <translation>Nie otwarto niczego do wydrukowania.</translation>
    </message>
    <message>
        <source>%1 is gone: not connected.</source>
        <translation>%1 już nie istnieje: nie połączono.</translation>
    </message>
    <message numerus="yes">
        <source>%1 are gone: not connected.</source>
        <translation>
            <numerusform>%1 już nie istnieje: nie połączono.</numerusform>
            <numerusform>%1 już nie istnieją: nie połączono.</numerusform>
            <numerusform>%1 już nie istnieją: nie połączono.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtDoc</name>
    <message>
        <source>asked by the user</source>
        <translation>na żądanie użytkownika</translation>
    </message>
    <message>
        <source>The log was not saved: %1 is the configuration file itself.</source>
        <translation>Nie zapisano dziennika: %1 to sam plik konfiguracji.</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2.</source>
        <translation>Nie można zapisać dziennika w %1: %2.</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtView</name>
    <message>
        <source>Messages</source>
        <translation>Komunikaty</translation>
    </message>
    <message>
        <source>New lines below. Press End to show them.</source>
        <translation>Poniżej są nowe wiersze. Naciśnij End, aby je pokazać.</translation>
    </message>
    <message>
        <source>Printing is not available.</source>
        <translation>Drukowanie jest niedostępne.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClassesRegistry</name>
    <message>
        <source>%1 was not read: it is not a regular file.</source>
        <translation>Nie odczytano %1: nie jest to zwykły plik.</translation>
    </message>
    <message>
        <source>%1 was not read: it is larger than %2 KiB.</source>
        <translation>Nie odczytano %1: jest większy niż %2 KiB.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClientProcess</name>
    <message>
        <source>The VPN client&apos;s output could not be read: %1.</source>
        <translation>Nie można odczytać wyjścia klienta VPN: %1.</translation>
    </message>
    <message>
        <source>the folder “%1” does not exist</source>
        <translation>katalog „%1” nie istnieje</translation>
    </message>
    <message>
        <source>no such program</source>
        <translation>nie ma takiego programu</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>brak dostępu</translation>
    </message>
    <message>
        <source>Could not start “%1”: %2.</source>
        <translation>Nie można uruchomić „%1”: %2.</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>kod wyjścia %1</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>sygnał %1</translation>
    </message>
    <message>
        <source>signal SIG%1: %2</source>
        <translation>sygnał SIG%1: %2</translation>
    </message>
    <message>
        <source>The VPN client has ended (%1).</source>
        <translation>Klient VPN zakończył działanie (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::Connection</name>
    <message>
        <source>The connection was started again.</source>
        <translation>Połączenie zostało uruchomione ponownie.</translation>
    </message>
    <message>
        <source>No run command is registered for VPN configurations (OpenVPNFile\shell\run in classes.conf).</source>
        <translation>Nie zarejestrowano polecenia uruchamiania dla konfiguracji VPN (OpenVPNFile\shell\run w classes.conf).</translation>
    </message>
    <message>
        <source>The registered run command contains a NUL byte.</source>
        <translation>Zarejestrowane polecenie uruchamiania zawiera bajt NUL.</translation>
    </message>
    <message>
        <source>The registered run command is longer than %1 bytes.</source>
        <translation>Zarejestrowane polecenie uruchamiania jest dłuższe niż %1 bajtów.</translation>
    </message>
    <message>
        <source>The command line for %1 would be longer than %2 bytes.</source>
        <translation>Wiersz poleceń dla %1 byłby dłuższy niż %2 bajtów.</translation>
    </message>
    <message>
        <source>Could not start the VPN client: the registered run command is empty.</source>
        <translation>Nie można uruchomić klienta VPN: zarejestrowane polecenie uruchamiania jest puste.</translation>
    </message>
    <message>
        <source>The run command does not pass the configuration with --config; the client runs without Varnholt&apos;s control channel.</source>
        <translation>Polecenie uruchamiania nie przekazuje konfiguracji przez --config; klient działa bez kanału sterującego Varnholt.</translation>
    </message>
    <message>
        <source>%1 The client runs without it.</source>
        <comment>after why the control channel did not open</comment>
        <translation>%1 Klient działa bez niego.</translation>
    </message>
    <message numerus="yes">
        <source>The VPN client has not opened Varnholt&apos;s control channel in %n seconds. Until it does, Varnholt cannot tell how the connection is doing, answer what the client asks to sign in, or ask it to stop through the channel (closing the window still ends it). The client may be waiting for something else, such as a question on a terminal, or it may not be the openvpn client; its messages here may tell.</source>
        <translation>
            <numerusform>Klient VPN nie otworzył kanału sterującego Varnholt w ciągu %n sekundy. Dopóki tego nie zrobi, Varnholt nie może określić stanu połączenia, odpowiadać na pytania klienta związane z logowaniem ani poprosić go przez kanał o zatrzymanie (zamknięcie okna nadal kończy jego działanie). Klient może czekać na coś innego, na przykład na odpowiedź w terminalu, lub może nie być klientem openvpn; jego komunikaty tutaj mogą to wyjaśnić.</numerusform>
            <numerusform>Klient VPN nie otworzył kanału sterującego Varnholt w ciągu %n sekund. Dopóki tego nie zrobi, Varnholt nie może określić stanu połączenia, odpowiadać na pytania klienta związane z logowaniem ani poprosić go przez kanał o zatrzymanie (zamknięcie okna nadal kończy jego działanie). Klient może czekać na coś innego, na przykład na odpowiedź w terminalu, lub może nie być klientem openvpn; jego komunikaty tutaj mogą to wyjaśnić.</numerusform>
            <numerusform>Klient VPN nie otworzył kanału sterującego Varnholt w ciągu %n sekund. Dopóki tego nie zrobi, Varnholt nie może określić stanu połączenia, odpowiadać na pytania klienta związane z logowaniem ani poprosić go przez kanał o zatrzymanie (zamknięcie okna nadal kończy jego działanie). Klient może czekać na coś innego, na przykład na odpowiedź w terminalu, lub może nie być klientem openvpn; jego komunikaty tutaj mogą to wyjaśnić.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, but the client has not opened its control channel: its state is not known</source>
        <translation>%1, ale klient nie otworzył kanału sterującego: jego stan jest nieznany</translation>
    </message>
    <message>
        <source>The VPN client was stopped.</source>
        <translation>Klient VPN został zatrzymany.</translation>
    </message>
    <message>
        <source>Varnholt told the VPN client to reconnect (%1).</source>
        <translation>Varnholt polecił klientowi VPN ponowne połączenie (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionList</name>
    <message>
        <source>after sleep</source>
        <translation>po uśpieniu</translation>
    </message>
    <message>
        <source>the network changed</source>
        <translation>zmieniła się sieć</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionListModel</name>
    <message>
        <source>never connected</source>
        <translation>nigdy nie połączono</translation>
    </message>
    <message>
        <source>connected today at %1</source>
        <translation>połączono dziś o %1</translation>
    </message>
    <message>
        <source>connected yesterday at %1</source>
        <translation>połączono wczoraj o %1</translation>
    </message>
    <message>
        <source>connected on %1</source>
        <translation>połączono %1</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>brak pliku %1</translation>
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
        <translation>Połączenie VPN zostało nawiązane.</translation>
    </message>
    <message>
        <source>The VPN connection is up, with the address %1.</source>
        <translation>Połączenie VPN zostało nawiązane, z adresem %1.</translation>
    </message>
    <message>
        <source>%1 connected</source>
        <translation>Nawiązano połączenie %1</translation>
    </message>
    <message>
        <source>Reconnecting: %1.</source>
        <translation>Ponowne łączenie: %1.</translation>
    </message>
    <message>
        <source>Reconnecting.</source>
        <translation>Ponowne łączenie.</translation>
    </message>
    <message>
        <source>Disconnected: %1.</source>
        <translation>Rozłączono: %1.</translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation>Rozłączono.</translation>
    </message>
    <message>
        <source>%1 lost its connection</source>
        <translation>Utracono połączenie %1</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>Niepowodzenie połączenia %1</translation>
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
        <translation>oczekiwanie na sieć</translation>
    </message>
    <message>
        <source>the client closed its control channel</source>
        <translation>klient zamknął kanał sterujący</translation>
    </message>
    <message>
        <source>closed by the user</source>
        <translation>zamknięte przez użytkownika</translation>
    </message>
    <message>
        <source>sign-in refused</source>
        <translation>odmowa logowania</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>the client&apos;s last word, then how it ended</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>ended by the client (%1)</source>
        <translation>zakończone przez klienta (%1)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Łączenie</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Logowanie</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Połączono</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Ponowne łączenie</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Rozłączono</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Niepowodzenie</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Działa</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Zakończono</translation>
    </message>
    <message>
        <source>Connecting since %1</source>
        <translation>Łączenie od %1</translation>
    </message>
    <message>
        <source>Signing in since %1</source>
        <translation>Logowanie od %1</translation>
    </message>
    <message>
        <source>Connected since %1</source>
        <translation>Połączono od %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1</source>
        <translation>Ponowne łączenie od %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1 (%2)</source>
        <translation>Ponowne łączenie od %1 (%2)</translation>
    </message>
    <message>
        <source>Running since %1</source>
        <translation>Działa od %1</translation>
    </message>
    <message>
        <source>%1, the computer is going to sleep</source>
        <translation>%1, komputer przechodzi w stan uśpienia</translation>
    </message>
    <message>
        <source>Disconnected: %1</source>
        <translation>Rozłączono: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Niepowodzenie: %1</translation>
    </message>
    <message>
        <source>Ended: %1</source>
        <translation>Zakończono: %1</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>mniej niż minutę</translation>
    </message>
    <message numerus="yes">
        <source>%Ln min</source>
        <translation>
            <numerusform>%Ln min</numerusform>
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
            <numerusform>%Ln godz.</numerusform>
            <numerusform>%Ln godz.</numerusform>
            <numerusform>%Ln godz.</numerusform>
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
            <numerusform>%Ln dzień</numerusform>
            <numerusform>%Ln dni</numerusform>
            <numerusform>%Ln dni</numerusform>
        </translation>
    </message>
    <message>
        <source>Connecting for %1</source>
        <translation>Łączenie trwa %1</translation>
    </message>
    <message>
        <source>Signing in for %1</source>
        <translation>Logowanie trwa %1</translation>
    </message>
    <message>
        <source>Connected for %1</source>
        <translation>Połączenie trwa %1</translation>
    </message>
    <message>
        <source>Reconnecting for %1</source>
        <translation>Ponowne łączenie trwa %1</translation>
    </message>
    <message>
        <source>Reconnecting for %1 (%2)</source>
        <translation>Ponowne łączenie trwa %1 (%2)</translation>
    </message>
    <message>
        <source>Running for %1</source>
        <translation>Działanie trwa %1</translation>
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
        <translation>serwer %1</translation>
    </message>
    <message>
        <source>in %1 (%2/s)</source>
        <translation>odebrano %1 (%2/s)</translation>
    </message>
    <message>
        <source>out %1 (%2/s)</source>
        <translation>wysłano %1 (%2/s)</translation>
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
        <translation>Nie zaimportowano żadnego połączenia.</translation>
    </message>
    <message>
        <source>One connection was imported.</source>
        <translation>Zaimportowano jedno połączenie.</translation>
    </message>
    <message>
        <source>%1 connections were imported.</source>
        <translation>Zaimportowane połączenia: %1.</translation>
    </message>
    <message>
        <source>One file was not imported:</source>
        <translation>Jeden plik nie został zaimportowany:</translation>
    </message>
    <message>
        <source>%1 files were not imported:</source>
        <translation>Niezaimportowane pliki (%1):</translation>
    </message>
    <message>
        <source>The list of connections (%1) cannot be read.</source>
        <translation>Nie można odczytać listy połączeń (%1).</translation>
    </message>
    <message>
        <source>The list of connections (%1) is damaged: %2.</source>
        <translation>Lista połączeń (%1) jest uszkodzona: %2.</translation>
    </message>
    <message>
        <source>The list of connections (%1) could not be written: %2.</source>
        <translation>Nie można zapisać listy połączeń (%1): %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Nie można utworzyć katalogu %1.</translation>
    </message>
    <message>
        <source>It could not be copied: %1.</source>
        <translation>Nie można go skopiować: %1.</translation>
    </message>
    <message>
        <source>It could not be moved into %1.</source>
        <translation>Nie można go przenieść do %1.</translation>
    </message>
    <message>
        <source>There is no such connection.</source>
        <translation>Nie ma takiego połączenia.</translation>
    </message>
    <message>
        <source>A connection needs a name.</source>
        <translation>Połączenie musi mieć nazwę.</translation>
    </message>
    <message>
        <source>Another connection is called %1.</source>
        <translation>Inne połączenie ma już nazwę %1.</translation>
    </message>
    <message>
        <source>The copy in %1 could not be removed entirely.</source>
        <translation>Nie można całkowicie usunąć kopii w %1.</translation>
    </message>
    <message>
        <source>It is a link to a file that is missing or that you cannot reach.</source>
        <translation>Jest to dowiązanie do pliku, który nie istnieje lub jest niedostępny.</translation>
    </message>
    <message>
        <source>It is missing.</source>
        <translation>Nie istnieje.</translation>
    </message>
    <message>
        <source>It cannot be read: %1.</source>
        <translation>Nie można go odczytać: %1.</translation>
    </message>
    <message>
        <source>It is a FIFO, not a file.</source>
        <translation>Jest to FIFO, a nie plik.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>Jest to urządzenie, a nie plik.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Jest to katalog, a nie plik.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Nie jest to zwykły plik.</translation>
    </message>
    <message>
        <source>It is larger than 1 MiB.</source>
        <translation>Jest większy niż 1 MiB.</translation>
    </message>
    <message>
        <source>It is a link to a file that you may not read.</source>
        <translation>Jest to dowiązanie do pliku bez uprawnień do odczytu.</translation>
    </message>
    <message>
        <source>The folder for %1 could not be made.</source>
        <translation>Nie można utworzyć katalogu dla %1.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>Nie można zapisać %1: %2.</translation>
    </message>
    <message>
        <source>It is not a VPN configuration: it names no server (remote).</source>
        <translation>Nie jest to konfiguracja VPN: nie wskazuje żadnego serwera (remote).</translation>
    </message>
    <message>
        <source>It is not a VPN configuration that can be read (%1).</source>
        <translation>Nie jest to czytelna konfiguracja VPN (%1).</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), which is missing.</source>
        <translation>Wskazuje katalog %1 (%2), który nie istnieje.</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), where %3 cannot be copied: %4</source>
        <translation>Wskazuje katalog %1 (%2), w którym nie można skopiować %3: %4</translation>
    </message>
    <message>
        <source>It names %1 (%2), which cannot be copied: %3</source>
        <translation>Wskazuje %1 (%2), którego nie można skopiować: %3</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionsPanel</name>
    <message>
        <source>Search connections (Ctrl+K)</source>
        <translation>Szukaj połączeń (Ctrl+K)</translation>
    </message>
    <message>
        <source>No connections yet.

Choose Import... in the Connect menu (Ctrl+I) to add the configurations your VPN provider gave you: several files or a whole folder at once.</source>
        <translation>Nie ma jeszcze połączeń.

Aby dodać konfiguracje otrzymane od dostawcy VPN, należy wybrać Importuj... w menu Połączenie (Ctrl+I): kilka plików lub cały katalog naraz.</translation>
    </message>
    <message>
        <source>No connection&apos;s name holds this text.</source>
        <translation>Żadna nazwa połączenia nie zawiera tego tekstu.</translation>
    </message>
    <message>
        <source>&amp;Rename	F2</source>
        <translation>Zmień &amp;nazwę	F2</translation>
    </message>
    <message>
        <source>Re&amp;move...	Delete</source>
        <translation>&amp;Usuń...	Delete</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importuj...</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>&amp;Rozłącz</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Połącz</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Pokaż w &amp;katalogu</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Łącz przy urucho&amp;mieniu Varnholt</translation>
    </message>
    <message>
        <source>Forget the Remembered &amp;Password</source>
        <translation>Zapomnij zapamiętane &amp;hasło</translation>
    </message>
</context>
<context>
    <name>varnholt::DesktopIntegration</name>
    <message>
        <source>%1 asks you to sign in</source>
        <translation>%1 prosi o zalogowanie</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>Nie można zapisać %1.</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>Nie można usunąć %1.</translation>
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
        <translation>Pokaż</translation>
    </message>
</context>
<context>
    <name>varnholt::FindBar</name>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Znajdź:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Znajdź</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Poprzednie wystąpienie</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Następne wystąpienie</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>Zamknij pasek wyszukiwania</translation>
    </message>
</context>
<context>
    <name>varnholt::FindController</name>
    <message>
        <source>No matches</source>
        <translation>Brak wystąpień</translation>
    </message>
    <message>
        <source>No matches…</source>
        <comment>the search goes on</comment>
        <translation>Brak wystąpień…</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches</source>
        <translation>
            <numerusform>%1 z %n wystąpienia</numerusform>
            <numerusform>%1 z %n wystąpień</numerusform>
            <numerusform>%1 z %n wystąpień</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%1 z %n wystąpienia…</numerusform>
            <numerusform>%1 z %n wystąpień…</numerusform>
            <numerusform>%1 z %n wystąpień…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n wystąpienie</numerusform>
            <numerusform>%n wystąpienia</numerusform>
            <numerusform>%n wystąpień</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%n wystąpienie…</numerusform>
            <numerusform>%n wystąpienia…</numerusform>
            <numerusform>%n wystąpień…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::HelperReport</name>
    <message>
        <source>No polkit authentication agent is running, so the administrator&apos;s password cannot be asked for.</source>
        <translation>Nie działa żaden agent uwierzytelniania polkit, więc nie można zapytać o hasło administratora.</translation>
    </message>
    <message>
        <source>polkit did not allow the VPN helper to start: an administrator&apos;s password is needed, or membership of the group varnholt.</source>
        <translation>polkit nie zezwolił na uruchomienie programu pomocniczego VPN: potrzebne jest hasło administratora lub członkostwo w grupie varnholt.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementChannel</name>
    <message>
        <source>The control channel has no folder of the user&apos;s own: XDG_RUNTIME_DIR is not set to one, and %1, used in its place, belongs to another user or may be entered by others. Set XDG_RUNTIME_DIR to a folder that only you may enter (mode 0700), as a desktop login does.</source>
        <translation>Kanał sterujący nie ma własnego katalogu użytkownika: XDG_RUNTIME_DIR nie wskazuje takiego katalogu, a %1, używany zamiast niego, należy do innego użytkownika lub mogą do niego wchodzić inni. Należy ustawić XDG_RUNTIME_DIR na katalog, do którego dostęp ma tylko użytkownik (tryb 0700), tak jak robi to logowanie do środowiska graficznego.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 could not be made: %2.</source>
        <translation>Nie można utworzyć katalogu kanału sterującego %1: %2.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 is not a folder of the user&apos;s own.</source>
        <translation>Katalog kanału sterującego %1 nie jest własnym katalogiem użytkownika.</translation>
    </message>
    <message>
        <source>The control channel cannot be opened: its socket %1 would be longer than the %2 bytes a socket&apos;s name may have. Set XDG_RUNTIME_DIR to a folder with a shorter path.</source>
        <translation>Nie można otworzyć kanału sterującego: nazwa jego gniazda %1 przekroczyłaby dopuszczalną długość nazwy gniazda (%2 bajtów). Należy ustawić XDG_RUNTIME_DIR na katalog o krótszej ścieżce.</translation>
    </message>
    <message>
        <source>The control channel could not be opened: %1.</source>
        <translation>Nie można otworzyć kanału sterującego: %1.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementSession</name>
    <message>
        <source>The VPN client refused “%1”: %2</source>
        <translation>Klient VPN odrzucił „%1”: %2</translation>
    </message>
    <message>
        <source>The configuration&apos;s own “management” line asks for a password on the control channel; Varnholt sends none and closes the channel, which ends the client.</source>
        <translation>Własny wiersz „management” konfiguracji wymaga hasła w kanale sterującym; Varnholt go nie wysyła i zamyka kanał, co kończy działanie klienta.</translation>
    </message>
    <message>
        <source>the configuration asks for a password for the control channel</source>
        <translation>konfiguracja wymaga hasła do kanału sterującego</translation>
    </message>
    <message>
        <source>The configuration asks to confirm each server (management-query-remote); Varnholt accepts the configuration&apos;s own.</source>
        <translation>Konfiguracja wymaga potwierdzania każdego serwera (management-query-remote); Varnholt przyjmuje serwery podane w konfiguracji.</translation>
    </message>
    <message>
        <source>The configuration asks Varnholt for a proxy (management-query-proxy), which it cannot give; it closes the control channel, which ends the client.</source>
        <translation>Konfiguracja prosi Varnholt o proxy (management-query-proxy), którego nie może on podać; zamyka więc kanał sterujący, co kończy działanie klienta.</translation>
    </message>
    <message>
        <source>the configuration asks for a proxy</source>
        <translation>konfiguracja prosi o proxy</translation>
    </message>
    <message>
        <source>The configuration keeps its key or certificate outside the client (management-external-key or -cert), which Varnholt cannot serve; it closes the control channel, which ends the client.</source>
        <translation>Konfiguracja przechowuje klucz lub certyfikat poza klientem (management-external-key lub -cert), czego Varnholt nie obsługuje; zamyka więc kanał sterujący, co kończy działanie klienta.</translation>
    </message>
    <message>
        <source>the configuration keeps its key outside the client</source>
        <translation>konfiguracja przechowuje klucz poza klientem</translation>
    </message>
    <message>
        <source>The VPN client asks “%1”, which Varnholt cannot answer; it closes the control channel, which ends the client.</source>
        <translation>Klient VPN pyta o „%1”, na co Varnholt nie potrafi odpowiedzieć; zamyka więc kanał sterujący, co kończy działanie klienta.</translation>
    </message>
    <message>
        <source>the client asked a question Varnholt cannot answer</source>
        <translation>klient zadał pytanie, na które Varnholt nie potrafi odpowiedzieć</translation>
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
        <translation>Nie można zapisać strony w %1.</translation>
    </message>
    <message>
        <source>The page could not be printed on %1.</source>
        <translation>Nie można wydrukować strony na drukarce %1.</translation>
    </message>
</context>
<context>
    <name>varnholt::SecretStore</name>
    <message>
        <source>no session bus to reach it by</source>
        <translation>brak magistrali sesji, przez którą można by się z nim połączyć</translation>
    </message>
    <message>
        <source>no Secret Service on the session bus</source>
        <translation>brak usługi Secret Service na magistrali sesji</translation>
    </message>
    <message>
        <source>not stored</source>
        <translation>nie zapisano</translation>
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
        <translation>Użycie: varnholt [PRZEŁĄCZNIK]
Uruchamia klienta openvpn dla każdej konfiguracji VPN otwartej przez Połączenie &gt; Otwórz...
(Ctrl+O) i pokazuje to, co wypisuje, we własnym oknie konfiguracji.

Przełącznik zaczyna się od - lub / i jest dopasowywany bez względu na wielkość liter;
liczy się ostatni podany. Pozostałe argumenty są pomijane.
  --version                   wypisuje „Varnholt WERSJA” i kończy; nie wymaga ekranu
  --help, -h                  wypisuje tę pomoc i kończy; nie wymaga ekranu
  /tray                       uruchamia z oknem głównym ukrytym w obszarze powiadomień
  /Register, /RegServer       dodaje Varnholt do menu pulpitu użytkownika i kończy
  /Unregister, /UnregServer   usuwa to, co zapisał /Register, i kończy
  /p PLIK                     otwiera PLIK, drukuje stronę jego okna i kończy
  /pt PLIK DRUKARKA           jak /p, na drukarce o nazwie DRUKARKA
  /dde, /Embedding, /Automation
                              akceptowane, o nic nie proszą

Więcej informacji na stronie podręcznika varnholt(1).
</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInDialog</name>
    <message>
        <source>Remember</source>
        <translation>Zapamiętaj</translation>
    </message>
    <message>
        <source>Keep the user name and password for this configuration in the desktop&apos;s secret store, and sign in with them without asking</source>
        <translation>Przechowuje nazwę użytkownika i hasło tej konfiguracji w magazynie haseł środowiska i loguje się nimi bez pytania</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nazwa użytkownika:</translation>
    </message>
    <message>
        <source>Passphrase:</source>
        <translation>Hasło klucza:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Hasło:</translation>
    </message>
    <message>
        <source>Response:</source>
        <translation>Odpowiedź:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Zaloguj</translation>
    </message>
    <message>
        <source>The user name is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>Nazwa użytkownika jest za długa dla klienta VPN, który przyjmuje najwyżej %1 bajtów w jednym wierszu; nic nie wysłano.</translation>
    </message>
    <message>
        <source>The password is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>Hasło jest za długie dla klienta VPN, który przyjmuje najwyżej %1 bajtów w jednym wierszu; nic nie wysłano.</translation>
    </message>
    <message>
        <source>The response is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>Odpowiedź jest za długa dla klienta VPN, który przyjmuje najwyżej %1 bajtów w jednym wierszu; nic nie wysłano.</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInSession</name>
    <message>
        <source>the passphrase did not unlock the private key</source>
        <translation>hasło nie odblokowało klucza prywatnego</translation>
    </message>
    <message>
        <source>The last answer was refused: %1.</source>
        <translation>Ostatnia odpowiedź została odrzucona: %1.</translation>
    </message>
    <message>
        <source>The VPN server asks you to sign in at this address:</source>
        <translation>Serwer VPN prosi o zalogowanie się pod tym adresem:</translation>
    </message>
    <message>
        <source>The passphrase of the configuration&apos;s private key:</source>
        <translation>Hasło klucza prywatnego konfiguracji:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” password:</source>
        <translation>Klient VPN prosi o hasło „%1”:</translation>
    </message>
    <message>
        <source>The VPN client asks you to confirm “%1”.</source>
        <translation>Klient VPN prosi o potwierdzenie „%1”.</translation>
    </message>
    <message>
        <source>The VPN client asks for “%1”:</source>
        <translation>Klient VPN prosi o „%1”:</translation>
    </message>
    <message>
        <source>The HTTP proxy asks for your user name and password:</source>
        <translation>Serwer proxy HTTP prosi o nazwę użytkownika i hasło:</translation>
    </message>
    <message>
        <source>The VPN server asks for your user name and password:</source>
        <translation>Serwer VPN prosi o nazwę użytkownika i hasło:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” user name and password:</source>
        <translation>Klient VPN prosi o nazwę użytkownika i hasło „%1”:</translation>
    </message>
    <message numerus="yes">
        <source>Answer within %n seconds.</source>
        <translation>
            <numerusform>Czas na odpowiedź: %n sekunda.</numerusform>
            <numerusform>Czas na odpowiedź: %n sekundy.</numerusform>
            <numerusform>Czas na odpowiedź: %n sekund.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::TrayMenu</name>
    <message>
        <source>Show Varnholt</source>
        <translation>Pokaż Varnholt</translation>
    </message>
    <message>
        <source>All Connections...</source>
        <translation>Wszystkie połączenia...</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Powiadomienia</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation>Uruchamiaj razem z pulpitem</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Reconnect %1</source>
        <translation>Połącz ponownie %1</translation>
    </message>
    <message>
        <source>Connect %1 when Varnholt starts</source>
        <translation>Łącz %1 przy uruchomieniu Varnholt</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <comment>a connection in the icon&apos;s menu: its name, its state</comment>
        <translation>%1 — %2</translation>
    </message>
</context>
</TS>
