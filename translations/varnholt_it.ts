<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>Commands</name>
    <message>
        <source>Copy configurations into the list of connections
Import</source>
        <translation>Copia configurazioni nell&apos;elenco delle connessioni
Importa</translation>
    </message>
    <message>
        <source>Copy every configuration of a folder into the list of connections
Import Folder</source>
        <translation>Copia tutte le configurazioni di una cartella nell&apos;elenco delle connessioni
Importa cartella</translation>
    </message>
    <message>
        <source>Show or hide the list of connections
Connections</source>
        <translation>Mostra o nasconde l&apos;elenco delle connessioni
Connessioni</translation>
    </message>
    <message>
        <source>&amp;Connections</source>
        <translation>&amp;Connessioni</translation>
    </message>
    <message>
        <source>&amp;Import...	Ctrl+I</source>
        <translation>&amp;Importa...	Ctrl+I</translation>
    </message>
    <message>
        <source>Import &amp;Folder...</source>
        <translation>Importa &amp;cartella...</translation>
    </message>
    <message>
        <source>Start the connection again in its window, once it has ended
Connect</source>
        <translation>Riavvia la connessione nella sua finestra, una volta terminata
Connetti</translation>
    </message>
    <message>
        <source>Copy this configuration into the list of connections
Add to Connections</source>
        <translation>Copia questa configurazione nell&apos;elenco delle connessioni
Aggiungi alle connessioni</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>Co&amp;nnetti</translation>
    </message>
    <message>
        <source>&amp;Add to Connections</source>
        <translation>A&amp;ggiungi alle connessioni</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Crea un nuovo documento
Nuovo</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Apre un documento esistente
Apri</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Chiude il documento attivo
Chiudi</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Salva il documento attivo
Salva</translation>
    </message>
    <message>
        <source>Restart the active connection at once, keeping its client
Reconnect</source>
        <translation>Riavvia subito la connessione attiva, mantenendo il suo client
Riconnetti</translation>
    </message>
    <message>
        <source>Connect this configuration whenever Varnholt starts
Connect When Varnholt Starts</source>
        <translation>Connette questa configurazione a ogni avvio di Varnholt
Connetti all&apos;avvio di Varnholt</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Cambia la stampante e le opzioni di stampa
Impostazioni di stampa</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Stampa il documento attivo
Stampa</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Mostra le pagine intere
Anteprima di stampa</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Copia la selezione negli appunti
Copia</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Taglia la selezione e la mette negli appunti
Taglia</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Inserisce il contenuto degli appunti
Incolla</translation>
    </message>
    <message>
        <source>Select every message the connection keeps
Select All</source>
        <translation>Seleziona tutti i messaggi conservati dalla connessione
Seleziona tutto</translation>
    </message>
    <message>
        <source>Find a text in the messages
Find</source>
        <translation>Cerca un testo nei messaggi
Trova</translation>
    </message>
    <message>
        <source>Find the next match
Find Next</source>
        <translation>Trova la corrispondenza successiva
Trova successivo</translation>
    </message>
    <message>
        <source>Find the previous match
Find Previous</source>
        <translation>Trova la corrispondenza precedente
Trova precedente</translation>
    </message>
    <message>
        <source>Open another window for the active document
New Window</source>
        <translation>Apre un&apos;altra finestra per il documento attivo
Nuova finestra</translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window
Arrange Icons</source>
        <translation>Dispone le icone in fondo alla finestra
Disponi icone</translation>
    </message>
    <message>
        <source>Arrange windows so they overlap
Cascade Windows</source>
        <translation>Dispone le finestre sovrapposte
Finestre a cascata</translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles
Tile Windows</source>
        <translation>Dispone le finestre affiancate, senza sovrapporle
Affianca finestre</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Mostra le informazioni sul programma, il numero di versione e il copyright
Informazioni</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Chiude l&apos;applicazione; chiede di salvare i documenti
Esci</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>MAIUSC</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>SCORR</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Mostra o nasconde la barra degli strumenti
Barra degli strumenti</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Mostra o nasconde la barra di stato
Barra di stato</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Visualizza</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>Barra degli &amp;strumenti</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Barra di s&amp;tato</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;iuto</translation>
    </message>
    <message>
        <source>&amp;About Varnholt...</source>
        <translation>&amp;Informazioni su Varnholt...</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Connessione</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Apri...	Ctrl+O</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Imposta&amp;zioni di stampa...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>C&amp;hiudi</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Riconnetti</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Connetti all&apos;a&amp;vvio di Varnholt</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Stampa...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Antepri&amp;ma di stampa</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Copia	Ctrl+C</translation>
    </message>
    <message>
        <source>Select &amp;All	Ctrl+A</source>
        <translation>Seleziona &amp;tutto	Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>Tr&amp;ova...	Ctrl+F</translation>
    </message>
    <message>
        <source>Find &amp;Next	F3</source>
        <translation>Trova &amp;successivo	F3</translation>
    </message>
    <message>
        <source>Find &amp;Previous	Shift+F3</source>
        <translation>Trova &amp;precedente	Shift+F3</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Finestra</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Nuova finestra</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Cascata</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Affianca</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Disponi icone</translation>
    </message>
    <message>
        <source>About Varnholt</source>
        <translation>Informazioni su Varnholt</translation>
    </message>
    <message>
        <source>Varnholt Version %1</source>
        <translation>Varnholt versione %1</translation>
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
        <translation>Importa cartella</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>Configurations (*.ovpn *.conf);;All Files (*)</source>
        <translation>Configurazioni (*.ovpn *.conf);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tutti i file (*)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salva come</translation>
    </message>
    <message>
        <source>Log Files (*.log);;All Files (*)</source>
        <translation>File di registro (*.log);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Impostazioni di stampa</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Anteprima di stampa</translation>
    </message>
</context>
<context>
    <name>varnholt::CMainFrame</name>
    <message>
        <source>Morvane VPN Management Window</source>
        <translation>Finestra di gestione VPN Morvane</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtApp</name>
    <message>
        <source>Connections</source>
        <translation>Connessioni</translation>
    </message>
    <message>
        <source>No secret store is at hand: nothing is remembered.</source>
        <translation>Nessun portachiavi disponibile: non viene memorizzato nulla.</translation>
    </message>
    <message>
        <source>The remembered password is forgotten.</source>
        <translation>La password memorizzata è stata dimenticata.</translation>
    </message>
    <message>
        <source>The secret store did not take the change: %1.</source>
        <translation>Il portachiavi non ha accettato la modifica: %1.</translation>
    </message>
    <message>
        <source>Remove Connection</source>
        <translation>Rimuovi connessione</translation>
    </message>
    <message>
        <source>Remove %1 from the list? Its copy and its remembered password go with it; the file it was imported from stays.</source>
        <translation>Rimuovere %1 dall&apos;elenco? Anche la sua copia e la sua password memorizzata verranno rimosse; il file da cui è stata importata rimane.</translation>
    </message>
    <message>
        <source>%1 was added to the list of connections.</source>
        <translation>La connessione %1 è stata aggiunta all&apos;elenco.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is not a regular file. Settings are kept until Varnholt ends.</source>
        <translation>Il file delle impostazioni %1 non è stato letto: non è un file regolare. Le impostazioni vengono conservate fino alla chiusura di Varnholt.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is larger than %2 KiB. Settings are kept until Varnholt ends.</source>
        <translation>Il file delle impostazioni %1 non è stato letto: è più grande di %2 KiB. Le impostazioni vengono conservate fino alla chiusura di Varnholt.</translation>
    </message>
    <message>
        <source>could not write %1</source>
        <translation>impossibile scrivere %1</translation>
    </message>
    <message>
        <source>Nothing was opened to print.</source>
        <translation>Non è stato aperto nulla da stampare.</translation>
    </message>
    <message>
        <source>%1 is gone: not connected.</source>
        <translation>%1 non è più presente: nessuna connessione.</translation>
    </message>
    <message numerus="yes">
        <source>%1 are gone: not connected.</source>
        <translation>
            <numerusform>%1 non è più presente: nessuna connessione.</numerusform>
            <numerusform>%1 non sono più presenti: nessuna connessione.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtDoc</name>
    <message>
        <source>asked by the user</source>
        <translation>richiesta dall&apos;utente</translation>
    </message>
    <message>
        <source>The log was not saved: %1 is the configuration file itself.</source>
        <translation>Il registro non è stato salvato: %1 è il file di configurazione stesso.</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2.</source>
        <translation>Impossibile salvare il registro in %1: %2.</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtView</name>
    <message>
        <source>Messages</source>
        <translation>Messaggi</translation>
    </message>
    <message>
        <source>New lines below. Press End to show them.</source>
        <translation>Nuove righe più in basso. Premere Fine per mostrarle.</translation>
    </message>
    <message>
        <source>Printing is not available.</source>
        <translation>La stampa non è disponibile.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClassesRegistry</name>
    <message>
        <source>%1 was not read: it is not a regular file.</source>
        <translation>%1 non è stato letto: non è un file regolare.</translation>
    </message>
    <message>
        <source>%1 was not read: it is larger than %2 KiB.</source>
        <translation>%1 non è stato letto: è più grande di %2 KiB.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClientProcess</name>
    <message>
        <source>The VPN client&apos;s output could not be read: %1.</source>
        <translation>Impossibile leggere l&apos;output del client VPN: %1.</translation>
    </message>
    <message>
        <source>the folder “%1” does not exist</source>
        <translation>la cartella «%1» non esiste</translation>
    </message>
    <message>
        <source>no such program</source>
        <translation>programma non trovato</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permesso negato</translation>
    </message>
    <message>
        <source>Could not start “%1”: %2.</source>
        <translation>Impossibile avviare «%1»: %2.</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>stato di uscita %1</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>segnale %1</translation>
    </message>
    <message>
        <source>signal SIG%1: %2</source>
        <translation>segnale SIG%1: %2</translation>
    </message>
    <message>
        <source>The VPN client has ended (%1).</source>
        <translation>Il client VPN è terminato (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::Connection</name>
    <message>
        <source>The connection was started again.</source>
        <translation>La connessione è stata riavviata.</translation>
    </message>
    <message>
        <source>No run command is registered for VPN configurations (OpenVPNFile\shell\run in classes.conf).</source>
        <translation>Nessun comando di avvio è registrato per le configurazioni VPN (OpenVPNFile\shell\run in classes.conf).</translation>
    </message>
    <message>
        <source>The registered run command contains a NUL byte.</source>
        <translation>Il comando di avvio registrato contiene un byte NUL.</translation>
    </message>
    <message>
        <source>The registered run command is longer than %1 bytes.</source>
        <translation>Il comando di avvio registrato supera i %1 byte.</translation>
    </message>
    <message>
        <source>The command line for %1 would be longer than %2 bytes.</source>
        <translation>La riga di comando per %1 supererebbe i %2 byte.</translation>
    </message>
    <message>
        <source>Could not start the VPN client: the registered run command is empty.</source>
        <translation>Impossibile avviare il client VPN: il comando di avvio registrato è vuoto.</translation>
    </message>
    <message>
        <source>The run command does not pass the configuration with --config; the client runs without Varnholt&apos;s control channel.</source>
        <translation>Il comando di avvio non passa la configurazione con --config; il client viene eseguito senza il canale di controllo di Varnholt.</translation>
    </message>
    <message>
        <source>%1 The client runs without it.</source>
        <comment>after why the control channel did not open</comment>
        <translation>%1 Il client viene eseguito senza canale di controllo.</translation>
    </message>
    <message numerus="yes">
        <source>The VPN client has not opened Varnholt&apos;s control channel in %n seconds. Until it does, Varnholt cannot tell how the connection is doing, answer what the client asks to sign in, or ask it to stop through the channel (closing the window still ends it). The client may be waiting for something else, such as a question on a terminal, or it may not be the openvpn client; its messages here may tell.</source>
        <translation>
            <numerusform>Il client VPN non ha aperto il canale di controllo di Varnholt entro %n secondo. Finché non lo fa, Varnholt non può sapere come va la connessione, rispondere a ciò che il client chiede per l&apos;accesso, né chiedergli di fermarsi tramite il canale (chiudere la finestra lo termina comunque). Il client potrebbe essere in attesa di qualcos&apos;altro, come una domanda su un terminale, oppure potrebbe non essere il client openvpn; i suoi messaggi qui possono indicarlo.</numerusform>
            <numerusform>Il client VPN non ha aperto il canale di controllo di Varnholt entro %n secondi. Finché non lo fa, Varnholt non può sapere come va la connessione, rispondere a ciò che il client chiede per l&apos;accesso, né chiedergli di fermarsi tramite il canale (chiudere la finestra lo termina comunque). Il client potrebbe essere in attesa di qualcos&apos;altro, come una domanda su un terminale, oppure potrebbe non essere il client openvpn; i suoi messaggi qui possono indicarlo.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, but the client has not opened its control channel: its state is not known</source>
        <translation>%1, ma il client non ha aperto il suo canale di controllo: il suo stato non è noto</translation>
    </message>
    <message>
        <source>The VPN client was stopped.</source>
        <translation>Il client VPN è stato fermato.</translation>
    </message>
    <message>
        <source>Varnholt told the VPN client to reconnect (%1).</source>
        <translation>Varnholt ha chiesto al client VPN di riconnettersi (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionList</name>
    <message>
        <source>after sleep</source>
        <translation>dopo la sospensione</translation>
    </message>
    <message>
        <source>the network changed</source>
        <translation>la rete è cambiata</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionListModel</name>
    <message>
        <source>never connected</source>
        <translation>mai connessa</translation>
    </message>
    <message>
        <source>connected today at %1</source>
        <translation>connessa oggi alle %1</translation>
    </message>
    <message>
        <source>connected yesterday at %1</source>
        <translation>connessa ieri alle %1</translation>
    </message>
    <message>
        <source>connected on %1</source>
        <translation>connessa il %1</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 non è presente</translation>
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
        <translation>La connessione VPN è attiva.</translation>
    </message>
    <message>
        <source>The VPN connection is up, with the address %1.</source>
        <translation>La connessione VPN è attiva, con l&apos;indirizzo %1.</translation>
    </message>
    <message>
        <source>%1 connected</source>
        <translation>Connessione %1 stabilita</translation>
    </message>
    <message>
        <source>Reconnecting: %1.</source>
        <translation>Riconnessione in corso: %1.</translation>
    </message>
    <message>
        <source>Reconnecting.</source>
        <translation>Riconnessione in corso.</translation>
    </message>
    <message>
        <source>Disconnected: %1.</source>
        <translation>Disconnessa: %1.</translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation>Disconnessa.</translation>
    </message>
    <message>
        <source>%1 lost its connection</source>
        <translation>Connessione %1 interrotta</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>Connessione %1 non riuscita</translation>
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
        <translation>in attesa della rete</translation>
    </message>
    <message>
        <source>the client closed its control channel</source>
        <translation>il client ha chiuso il suo canale di controllo</translation>
    </message>
    <message>
        <source>closed by the user</source>
        <translation>chiusa dall&apos;utente</translation>
    </message>
    <message>
        <source>sign-in refused</source>
        <translation>accesso rifiutato</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>the client&apos;s last word, then how it ended</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>ended by the client (%1)</source>
        <translation>terminata dal client (%1)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connessione in corso</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Accesso in corso</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connessa</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Riconnessione in corso</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Disconnessa</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Non riuscita</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>In esecuzione</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Terminata</translation>
    </message>
    <message>
        <source>Connecting since %1</source>
        <translation>Connessione in corso dalle %1</translation>
    </message>
    <message>
        <source>Signing in since %1</source>
        <translation>Accesso in corso dalle %1</translation>
    </message>
    <message>
        <source>Connected since %1</source>
        <translation>Connessa dalle %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1</source>
        <translation>Riconnessione in corso dalle %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1 (%2)</source>
        <translation>Riconnessione in corso dalle %1 (%2)</translation>
    </message>
    <message>
        <source>Running since %1</source>
        <translation>In esecuzione dalle %1</translation>
    </message>
    <message>
        <source>%1, the computer is going to sleep</source>
        <translation>%1, il computer sta entrando in sospensione</translation>
    </message>
    <message>
        <source>Disconnected: %1</source>
        <translation>Disconnessa: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Non riuscita: %1</translation>
    </message>
    <message>
        <source>Ended: %1</source>
        <translation>Terminata: %1</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>meno di un minuto</translation>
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
            <numerusform>%Ln h</numerusform>
            <numerusform>%Ln h</numerusform>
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
            <numerusform>%Ln g</numerusform>
            <numerusform>%Ln g</numerusform>
        </translation>
    </message>
    <message>
        <source>Connecting for %1</source>
        <translation>Connessione in corso da %1</translation>
    </message>
    <message>
        <source>Signing in for %1</source>
        <translation>Accesso in corso da %1</translation>
    </message>
    <message>
        <source>Connected for %1</source>
        <translation>Connessa da %1</translation>
    </message>
    <message>
        <source>Reconnecting for %1</source>
        <translation>Riconnessione in corso da %1</translation>
    </message>
    <message>
        <source>Reconnecting for %1 (%2)</source>
        <translation>Riconnessione in corso da %1 (%2)</translation>
    </message>
    <message>
        <source>Running for %1</source>
        <translation>In esecuzione da %1</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>a state, then how DNS was set</comment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>address %1</source>
        <translation>indirizzo %1</translation>
    </message>
    <message>
        <source>server %1</source>
        <translation>server %1</translation>
    </message>
    <message>
        <source>in %1 (%2/s)</source>
        <translation>ricevuti %1 (%2/s)</translation>
    </message>
    <message>
        <source>out %1 (%2/s)</source>
        <translation>inviati %1 (%2/s)</translation>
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
        <translation>Non è stata importata alcuna connessione.</translation>
    </message>
    <message>
        <source>One connection was imported.</source>
        <translation>È stata importata una connessione.</translation>
    </message>
    <message>
        <source>%1 connections were imported.</source>
        <translation>Sono state importate %1 connessioni.</translation>
    </message>
    <message>
        <source>One file was not imported:</source>
        <translation>Un file non è stato importato:</translation>
    </message>
    <message>
        <source>%1 files were not imported:</source>
        <translation>%1 file non sono stati importati:</translation>
    </message>
    <message>
        <source>The list of connections (%1) cannot be read.</source>
        <translation>Impossibile leggere l&apos;elenco delle connessioni (%1).</translation>
    </message>
    <message>
        <source>The list of connections (%1) is damaged: %2.</source>
        <translation>L&apos;elenco delle connessioni (%1) è danneggiato: %2.</translation>
    </message>
    <message>
        <source>The list of connections (%1) could not be written: %2.</source>
        <translation>Impossibile scrivere l&apos;elenco delle connessioni (%1): %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Impossibile creare la cartella %1.</translation>
    </message>
    <message>
        <source>It could not be copied: %1.</source>
        <translation>Impossibile copiarlo: %1.</translation>
    </message>
    <message>
        <source>It could not be moved into %1.</source>
        <translation>Impossibile spostarlo in %1.</translation>
    </message>
    <message>
        <source>There is no such connection.</source>
        <translation>Questa connessione non esiste.</translation>
    </message>
    <message>
        <source>A connection needs a name.</source>
        <translation>Una connessione deve avere un nome.</translation>
    </message>
    <message>
        <source>Another connection is called %1.</source>
        <translation>Un&apos;altra connessione si chiama %1.</translation>
    </message>
    <message>
        <source>The copy in %1 could not be removed entirely.</source>
        <translation>Impossibile rimuovere completamente la copia in %1.</translation>
    </message>
    <message>
        <source>It is a link to a file that is missing or that you cannot reach.</source>
        <translation>È un collegamento a un file che non esiste o a cui non è possibile accedere.</translation>
    </message>
    <message>
        <source>It is missing.</source>
        <translation>Non esiste.</translation>
    </message>
    <message>
        <source>It cannot be read: %1.</source>
        <translation>Impossibile leggerlo: %1.</translation>
    </message>
    <message>
        <source>It is a FIFO, not a file.</source>
        <translation>È una FIFO, non un file.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>È un dispositivo, non un file.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>È una cartella, non un file.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Non è un file regolare.</translation>
    </message>
    <message>
        <source>It is larger than 1 MiB.</source>
        <translation>È più grande di 1 MiB.</translation>
    </message>
    <message>
        <source>It is a link to a file that you may not read.</source>
        <translation>È un collegamento a un file che non si ha il permesso di leggere.</translation>
    </message>
    <message>
        <source>The folder for %1 could not be made.</source>
        <translation>Impossibile creare la cartella per %1.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>Impossibile scrivere %1: %2.</translation>
    </message>
    <message>
        <source>It is not a VPN configuration: it names no server (remote).</source>
        <translation>Non è una configurazione VPN: non indica alcun server (remote).</translation>
    </message>
    <message>
        <source>It is not a VPN configuration that can be read (%1).</source>
        <translation>Non è una configurazione VPN leggibile (%1).</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), which is missing.</source>
        <translation>Indica la cartella %1 (%2), che non esiste.</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), where %3 cannot be copied: %4</source>
        <translation>Indica la cartella %1 (%2), in cui non è possibile copiare %3: %4</translation>
    </message>
    <message>
        <source>It names %1 (%2), which cannot be copied: %3</source>
        <translation>Indica %1 (%2), che non è possibile copiare: %3</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionsPanel</name>
    <message>
        <source>Search connections (Ctrl+K)</source>
        <translation>Cerca connessioni (Ctrl+K)</translation>
    </message>
    <message>
        <source>No connections yet.

Choose Import... in the Connect menu (Ctrl+I) to add the configurations your VPN provider gave you: several files or a whole folder at once.</source>
        <translation>Ancora nessuna connessione.

Scegliere Importa... nel menu Connessione (Ctrl+I) per aggiungere le configurazioni fornite dal proprio provider VPN: più file o un&apos;intera cartella alla volta.</translation>
    </message>
    <message>
        <source>No connection&apos;s name holds this text.</source>
        <translation>Nessun nome di connessione contiene questo testo.</translation>
    </message>
    <message>
        <source>&amp;Rename	F2</source>
        <translation>&amp;Rinomina	F2</translation>
    </message>
    <message>
        <source>Re&amp;move...	Delete</source>
        <translation>Ri&amp;muovi...	Delete</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importa...</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>&amp;Disconnetti</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Connetti</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Mostra nella car&amp;tella</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Connetti all&apos;a&amp;vvio di Varnholt</translation>
    </message>
    <message>
        <source>Forget the Remembered &amp;Password</source>
        <translation>Dimentica la &amp;password memorizzata</translation>
    </message>
</context>
<context>
    <name>varnholt::DesktopIntegration</name>
    <message>
        <source>%1 asks you to sign in</source>
        <translation>%1 richiede l&apos;accesso</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>Impossibile scrivere %1.</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>Impossibile rimuovere %1.</translation>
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
        <translation>Mostra</translation>
    </message>
</context>
<context>
    <name>varnholt::FindBar</name>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Trova:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Trova</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Corrispondenza precedente</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Corrispondenza successiva</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>Chiudi la barra di ricerca</translation>
    </message>
</context>
<context>
    <name>varnholt::FindController</name>
    <message>
        <source>No matches</source>
        <translation>Nessun risultato</translation>
    </message>
    <message>
        <source>No matches…</source>
        <comment>the search goes on</comment>
        <translation>Nessun risultato…</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches</source>
        <translation>
            <numerusform>%1 di %n risultato</numerusform>
            <numerusform>%1 di %n risultati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%1 di %n risultato…</numerusform>
            <numerusform>%1 di %n risultati…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n risultato</numerusform>
            <numerusform>%n risultati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%n risultato…</numerusform>
            <numerusform>%n risultati…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::HelperReport</name>
    <message>
        <source>No polkit authentication agent is running, so the administrator&apos;s password cannot be asked for.</source>
        <translation>Nessun agente di autenticazione polkit è in esecuzione: non è possibile chiedere la password dell&apos;amministratore.</translation>
    </message>
    <message>
        <source>polkit did not allow the VPN helper to start: an administrator&apos;s password is needed, or membership of the group varnholt.</source>
        <translation>polkit non ha permesso l&apos;avvio dell&apos;assistente VPN: è necessaria la password di un amministratore o l&apos;appartenenza al gruppo varnholt.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementChannel</name>
    <message>
        <source>The control channel has no folder of the user&apos;s own: XDG_RUNTIME_DIR is not set to one, and %1, used in its place, belongs to another user or may be entered by others. Set XDG_RUNTIME_DIR to a folder that only you may enter (mode 0700), as a desktop login does.</source>
        <translation>Il canale di controllo non ha una cartella propria dell&apos;utente: XDG_RUNTIME_DIR non ne indica una, e %1, usata al suo posto, appartiene a un altro utente o è accessibile ad altri. Impostare XDG_RUNTIME_DIR su una cartella accessibile solo al proprio utente (modalità 0700), come fa un accesso al desktop.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 could not be made: %2.</source>
        <translation>Impossibile creare la cartella %1 del canale di controllo: %2.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 is not a folder of the user&apos;s own.</source>
        <translation>La cartella %1 del canale di controllo non è una cartella propria dell&apos;utente.</translation>
    </message>
    <message>
        <source>The control channel cannot be opened: its socket %1 would be longer than the %2 bytes a socket&apos;s name may have. Set XDG_RUNTIME_DIR to a folder with a shorter path.</source>
        <translation>Impossibile aprire il canale di controllo: il suo socket %1 supererebbe i %2 byte consentiti per il nome di un socket. Impostare XDG_RUNTIME_DIR su una cartella con un percorso più breve.</translation>
    </message>
    <message>
        <source>The control channel could not be opened: %1.</source>
        <translation>Impossibile aprire il canale di controllo: %1.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementSession</name>
    <message>
        <source>The VPN client refused “%1”: %2</source>
        <translation>Il client VPN ha rifiutato «%1»: %2</translation>
    </message>
    <message>
        <source>The configuration&apos;s own “management” line asks for a password on the control channel; Varnholt sends none and closes the channel, which ends the client.</source>
        <translation>La riga «management» della configurazione chiede una password sul canale di controllo; Varnholt non ne invia alcuna e chiude il canale, il che termina il client.</translation>
    </message>
    <message>
        <source>the configuration asks for a password for the control channel</source>
        <translation>la configurazione chiede una password per il canale di controllo</translation>
    </message>
    <message>
        <source>The configuration asks to confirm each server (management-query-remote); Varnholt accepts the configuration&apos;s own.</source>
        <translation>La configurazione chiede di confermare ogni server (management-query-remote); Varnholt accetta quelli della configurazione.</translation>
    </message>
    <message>
        <source>The configuration asks Varnholt for a proxy (management-query-proxy), which it cannot give; it closes the control channel, which ends the client.</source>
        <translation>La configurazione chiede a Varnholt un proxy (management-query-proxy), che non può fornire; Varnholt chiude il canale di controllo, il che termina il client.</translation>
    </message>
    <message>
        <source>the configuration asks for a proxy</source>
        <translation>la configurazione chiede un proxy</translation>
    </message>
    <message>
        <source>The configuration keeps its key or certificate outside the client (management-external-key or -cert), which Varnholt cannot serve; it closes the control channel, which ends the client.</source>
        <translation>La configurazione tiene la sua chiave o il suo certificato fuori dal client (management-external-key o -cert), cosa che Varnholt non può gestire; chiude il canale di controllo, il che termina il client.</translation>
    </message>
    <message>
        <source>the configuration keeps its key outside the client</source>
        <translation>la configurazione tiene la sua chiave fuori dal client</translation>
    </message>
    <message>
        <source>The VPN client asks “%1”, which Varnholt cannot answer; it closes the control channel, which ends the client.</source>
        <translation>Il client VPN chiede «%1», a cui Varnholt non sa rispondere; chiude il canale di controllo, il che termina il client.</translation>
    </message>
    <message>
        <source>the client asked a question Varnholt cannot answer</source>
        <translation>il client ha posto una domanda a cui Varnholt non sa rispondere</translation>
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
        <translation>Impossibile scrivere la pagina in %1.</translation>
    </message>
    <message>
        <source>The page could not be printed on %1.</source>
        <translation>Impossibile stampare la pagina su %1.</translation>
    </message>
</context>
<context>
    <name>varnholt::SecretStore</name>
    <message>
        <source>no session bus to reach it by</source>
        <translation>nessun bus di sessione per raggiungerlo</translation>
    </message>
    <message>
        <source>no Secret Service on the session bus</source>
        <translation>nessun Secret Service sul bus di sessione</translation>
    </message>
    <message>
        <source>not stored</source>
        <translation>non memorizzata</translation>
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
        <translation>Uso: varnholt [OPZIONE]
Avvia il client openvpn su ogni configurazione VPN aperta con
Connessione &gt; Apri... (Ctrl+O) e mostra ciò che stampa nella finestra della
configurazione.

Un&apos;opzione inizia con - o / ed è riconosciuta senza distinguere maiuscole e
minuscole; conta l&apos;ultima indicata. Ogni altro argomento viene ignorato.
  --version                   stampa &quot;Varnholt VERSIONE&quot; ed esce;
                              non richiede un display
  --help, -h                  stampa questo aiuto ed esce;
                              non richiede un display
  /tray                       avvia con la finestra principale nascosta
                              nell&apos;area di notifica
  /Register, /RegServer       aggiunge Varnholt ai menu del desktop
                              dell&apos;utente, poi esce
  /Unregister, /UnregServer   rimuove ciò che /Register ha scritto, poi esce
  /p FILE                     apre FILE, stampa la pagina della sua finestra,
                              poi esce
  /pt FILE STAMPANTE          come /p, sulla stampante chiamata STAMPANTE
  /dde, /Embedding, /Automation
                              accettate, senza chiedere nulla

La pagina di manuale, varnholt(1), fornisce maggiori dettagli.
</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInDialog</name>
    <message>
        <source>Remember</source>
        <translation>Ricorda</translation>
    </message>
    <message>
        <source>Keep the user name and password for this configuration in the desktop&apos;s secret store, and sign in with them without asking</source>
        <translation>Conserva il nome utente e la password di questa configurazione nel portachiavi del desktop e accede con essi senza chiedere</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nome utente:</translation>
    </message>
    <message>
        <source>Passphrase:</source>
        <translation>Frase segreta:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Response:</source>
        <translation>Risposta:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>The user name is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>Il nome utente è troppo lungo per il client VPN, che accetta al massimo %1 byte su una riga; non è stato inviato nulla.</translation>
    </message>
    <message>
        <source>The password is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>La password è troppo lunga per il client VPN, che accetta al massimo %1 byte su una riga; non è stato inviato nulla.</translation>
    </message>
    <message>
        <source>The response is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>La risposta è troppo lunga per il client VPN, che accetta al massimo %1 byte su una riga; non è stato inviato nulla.</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInSession</name>
    <message>
        <source>the passphrase did not unlock the private key</source>
        <translation>la frase segreta non ha sbloccato la chiave privata</translation>
    </message>
    <message>
        <source>The last answer was refused: %1.</source>
        <translation>L&apos;ultima risposta è stata rifiutata: %1.</translation>
    </message>
    <message>
        <source>The VPN server asks you to sign in at this address:</source>
        <translation>Il server VPN richiede di accedere a questo indirizzo:</translation>
    </message>
    <message>
        <source>The passphrase of the configuration&apos;s private key:</source>
        <translation>La frase segreta della chiave privata della configurazione:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” password:</source>
        <translation>Il client VPN chiede la password «%1»:</translation>
    </message>
    <message>
        <source>The VPN client asks you to confirm “%1”.</source>
        <translation>Il client VPN chiede di confermare «%1».</translation>
    </message>
    <message>
        <source>The VPN client asks for “%1”:</source>
        <translation>Il client VPN chiede «%1»:</translation>
    </message>
    <message>
        <source>The HTTP proxy asks for your user name and password:</source>
        <translation>Il proxy HTTP chiede nome utente e password:</translation>
    </message>
    <message>
        <source>The VPN server asks for your user name and password:</source>
        <translation>Il server VPN chiede nome utente e password:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” user name and password:</source>
        <translation>Il client VPN chiede nome utente e password «%1»:</translation>
    </message>
    <message numerus="yes">
        <source>Answer within %n seconds.</source>
        <translation>
            <numerusform>Rispondere entro %n secondo.</numerusform>
            <numerusform>Rispondere entro %n secondi.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::TrayMenu</name>
    <message>
        <source>Show Varnholt</source>
        <translation>Mostra Varnholt</translation>
    </message>
    <message>
        <source>All Connections...</source>
        <translation>Tutte le connessioni...</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notifiche</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation>Avvia con il desktop</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Reconnect %1</source>
        <translation>Riconnetti %1</translation>
    </message>
    <message>
        <source>Connect %1 when Varnholt starts</source>
        <translation>Connetti %1 all&apos;avvio di Varnholt</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <comment>a connection in the icon&apos;s menu: its name, its state</comment>
        <translation>%1 — %2</translation>
    </message>
</context>
</TS>
