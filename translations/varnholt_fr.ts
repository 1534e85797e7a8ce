<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Commands</name>
    <message>
        <source>Copy configurations into the list of connections
Import</source>
        <translation>Copier des configurations dans la liste des connexions
Importer</translation>
    </message>
    <message>
        <source>Copy every configuration of a folder into the list of connections
Import Folder</source>
        <translation>Copier toutes les configurations d&apos;un dossier dans la liste des connexions
Importer un dossier</translation>
    </message>
    <message>
        <source>Show or hide the list of connections
Connections</source>
        <translation>Afficher ou masquer la liste des connexions
Connexions</translation>
    </message>
    <message>
        <source>&amp;Connections</source>
        <translation>&amp;Connexions</translation>
    </message>
    <message>
        <source>&amp;Import...	Ctrl+I</source>
        <translation>&amp;Importer...	Ctrl+I</translation>
    </message>
    <message>
        <source>Import &amp;Folder...</source>
        <translation>Importer un &amp;dossier...</translation>
    </message>
    <message>
        <source>Start the connection again in its window, once it has ended
Connect</source>
        <translation>Relancer la connexion dans sa fenêtre, une fois qu&apos;elle est terminée
Se connecter</translation>
    </message>
    <message>
        <source>Copy this configuration into the list of connections
Add to Connections</source>
        <translation>Copier cette configuration dans la liste des connexions
Ajouter aux connexions</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>Se co&amp;nnecter</translation>
    </message>
    <message>
        <source>&amp;Add to Connections</source>
        <translation>&amp;Ajouter aux connexions</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Créer un nouveau document
Nouveau</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Ouvrir un document existant
Ouvrir</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Fermer le document actif
Fermer</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Enregistrer le document actif
Enregistrer</translation>
    </message>
    <message>
        <source>Restart the active connection at once, keeping its client
Reconnect</source>
        <translation>Relancer aussitôt la connexion active, en gardant son client
Reconnecter</translation>
    </message>
    <message>
        <source>Connect this configuration whenever Varnholt starts
Connect When Varnholt Starts</source>
        <translation>Connecter cette configuration à chaque lancement de Varnholt
Se connecter au lancement de Varnholt</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Changer d&apos;imprimante et d&apos;options d&apos;impression
Configuration de l&apos;impression</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Imprimer le document actif
Imprimer</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Afficher des pages entières
Aperçu avant impression</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Copier la sélection dans le presse-papiers
Copier</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Couper la sélection et la placer dans le presse-papiers
Couper</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Insérer le contenu du presse-papiers
Coller</translation>
    </message>
    <message>
        <source>Select every message the connection keeps
Select All</source>
        <translation>Sélectionner tous les messages que garde la connexion
Tout sélectionner</translation>
    </message>
    <message>
        <source>Find a text in the messages
Find</source>
        <translation>Rechercher un texte dans les messages
Rechercher</translation>
    </message>
    <message>
        <source>Find the next match
Find Next</source>
        <translation>Rechercher l&apos;occurrence suivante
Rechercher le suivant</translation>
    </message>
    <message>
        <source>Find the previous match
Find Previous</source>
        <translation>Rechercher l&apos;occurrence précédente
Rechercher le précédent</translation>
    </message>
    <message>
        <source>Open another window for the active document
New Window</source>
        <translation>Ouvrir une autre fenêtre pour le document actif
Nouvelle fenêtre</translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window
Arrange Icons</source>
        <translation>Réorganiser les icônes en bas de la fenêtre
Réorganiser les icônes</translation>
    </message>
    <message>
        <source>Arrange windows so they overlap
Cascade Windows</source>
        <translation>Disposer les fenêtres en cascade
Fenêtres en cascade</translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles
Tile Windows</source>
        <translation>Disposer les fenêtres en mosaïque, sans chevauchement
Fenêtres en mosaïque</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Afficher les informations sur le programme, son numéro de version et son copyright
À propos</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Quitter l&apos;application&#xa0;; propose d&apos;enregistrer les documents
Quitter</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>MAJ</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>DÉF</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Afficher ou masquer la barre d&apos;outils
Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Afficher ou masquer la barre d&apos;état
Barre d&apos;état</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>Barre d&apos;&amp;outils</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Barre d&apos;é&amp;tat</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>&amp;About Varnholt...</source>
        <translation>À &amp;propos de Varnholt...</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Connexion</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Ouvrir...	Ctrl+O</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Configuration de l&apos;i&amp;mpression...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Reconnecter</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Se connecter au &amp;lancement de Varnholt</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>Im&amp;primer...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Aperçu a&amp;vant impression</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Copier	Ctrl+C</translation>
    </message>
    <message>
        <source>Select &amp;All	Ctrl+A</source>
        <translation>&amp;Tout sélectionner	Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>Rec&amp;hercher...	Ctrl+F</translation>
    </message>
    <message>
        <source>Find &amp;Next	F3</source>
        <translation>Rechercher le &amp;suivant	F3</translation>
    </message>
    <message>
        <source>Find &amp;Previous	Shift+F3</source>
        <translation>Rechercher le &amp;précédent	Shift+F3</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenêtre</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Nouvelle fenêtre</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Mosaïque</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Réorganiser les icônes</translation>
    </message>
    <message>
        <source>About Varnholt</source>
        <translation>À propos de Varnholt</translation>
    </message>
    <message>
        <source>Varnholt Version %1</source>
        <translation>Varnholt version %1</translation>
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
        <translation>Importer un dossier</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Configurations (*.ovpn *.conf);;All Files (*)</source>
        <translation>Configurations (*.ovpn *.conf);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Log Files (*.log);;All Files (*)</source>
        <translation>Fichiers journaux (*.log);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Configuration de l&apos;impression</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
</context>
<context>
    <name>varnholt::CMainFrame</name>
    <message>
        <source>Morvane VPN Management Window</source>
        <translation>Fenêtre de gestion VPN Morvane</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtApp</name>
    <message>
        <source>Connections</source>
        <translation>Connexions</translation>
    </message>
    <message>
        <source>No secret store is at hand: nothing is remembered.</source>
        <translation>Aucun trousseau de secrets n&apos;est disponible&#xa0;: rien n&apos;est mémorisé.</translation>
    </message>
    <message>
        <source>The remembered password is forgotten.</source>
        <translation>Le mot de passe mémorisé est oublié.</translation>
    </message>
    <message>
        <source>The secret store did not take the change: %1.</source>
        <translation>Le trousseau de secrets n&apos;a pas accepté la modification&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Remove Connection</source>
        <translation>Supprimer la connexion</translation>
    </message>
    <message>
        <source>Remove %1 from the list? Its copy and its remembered password go with it; the file it was imported from stays.</source>
        <translation>Supprimer %1 de la liste&#xa0;? Sa copie et son mot de passe mémorisé sont supprimés aussi&#xa0;; le fichier d&apos;origine de l&apos;importation reste en place.</translation>
    </message>
    <message>
        <source>%1 was added to the list of connections.</source>
        <translation>La connexion %1 a été ajoutée à la liste.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is not a regular file. Settings are kept until Varnholt ends.</source>
        <translation>Le fichier de paramètres %1 n&apos;a pas été lu&#xa0;: ce n&apos;est pas un fichier ordinaire. Les paramètres sont conservés jusqu&apos;à la fermeture de Varnholt.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is larger than %2 KiB. Settings are kept until Varnholt ends.</source>
        <translation>Le fichier de paramètres %1 n&apos;a pas été lu&#xa0;: il dépasse %2 Kio. Les paramètres sont conservés jusqu&apos;à la fermeture de Varnholt.</translation>
    </message>
    <message>
        <source>could not write %1</source>
        <translation>impossible d&apos;écrire %1</translation>
    </message>
    <message>
        <source>Nothing was opened to print.</source>
        <translation>Rien n&apos;a été ouvert pour l&apos;impression.</translation>
    </message>
    <message>
        <source>%1 is gone: not connected.</source>
        <translation>%1 a disparu&#xa0;: pas de connexion.</translation>
    </message>
    <message numerus="yes">
        <source>%1 are gone: not connected.</source>
        <translation>
            <numerusform>%1 a disparu&#xa0;: pas de connexion.</numerusform>
            <numerusform>%1 ont disparu&#xa0;: pas de connexion.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtDoc</name>
    <message>
        <source>asked by the user</source>
        <translation>à la demande de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>The log was not saved: %1 is the configuration file itself.</source>
        <translation>Le journal n&apos;a pas été enregistré&#xa0;: %1 est le fichier de configuration lui-même.</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2.</source>
        <translation>Le journal n&apos;a pas pu être enregistré dans %1&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtView</name>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>New lines below. Press End to show them.</source>
        <translation>Nouvelles lignes plus bas. Appuyez sur Fin pour les afficher.</translation>
    </message>
    <message>
        <source>Printing is not available.</source>
        <translation>L&apos;impression n&apos;est pas disponible.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClassesRegistry</name>
    <message>
        <source>%1 was not read: it is not a regular file.</source>
        <translation>%1 n&apos;a pas été lu&#xa0;: ce n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>%1 was not read: it is larger than %2 KiB.</source>
        <translation>%1 n&apos;a pas été lu&#xa0;: il dépasse %2 Kio.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClientProcess</name>
    <message>
        <source>The VPN client&apos;s output could not be read: %1.</source>
        <translation>La sortie du client VPN n&apos;a pas pu être lue&#xa0;: %1.</translation>
    </message>
    <message>
        <source>the folder “%1” does not exist</source>
        <translation>le dossier «&#xa0;%1&#xa0;» n&apos;existe pas</translation>
    </message>
    <message>
        <source>no such program</source>
        <translation>programme introuvable</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>Could not start “%1”: %2.</source>
        <translation>Impossible de lancer «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>code de sortie %1</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>signal %1</translation>
    </message>
    <message>
        <source>signal SIG%1: %2</source>
        <translation>signal SIG%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The VPN client has ended (%1).</source>
        <translation>Le client VPN s&apos;est terminé (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::Connection</name>
    <message>
        <source>The connection was started again.</source>
        <translation>La connexion a été relancée.</translation>
    </message>
    <message>
        <source>No run command is registered for VPN configurations (OpenVPNFile\shell\run in classes.conf).</source>
        <translation>Aucune commande de lancement n&apos;est enregistrée pour les configurations VPN (OpenVPNFile\shell\run dans classes.conf).</translation>
    </message>
    <message>
        <source>The registered run command contains a NUL byte.</source>
        <translation>La commande de lancement enregistrée contient un octet NUL.</translation>
    </message>
    <message>
        <source>The registered run command is longer than %1 bytes.</source>
        <translation>La commande de lancement enregistrée dépasse %1 octets.</translation>
    </message>
    <message>
        <source>The command line for %1 would be longer than %2 bytes.</source>
        <translation>La ligne de commande pour %1 dépasserait %2 octets.</translation>
    </message>
    <message>
        <source>Could not start the VPN client: the registered run command is empty.</source>
        <translation>Impossible de lancer le client VPN&#xa0;: la commande de lancement enregistrée est vide.</translation>
    </message>
    <message>
        <source>The run command does not pass the configuration with --config; the client runs without Varnholt&apos;s control channel.</source>
        <translation>La commande de lancement ne passe pas la configuration avec --config&#xa0;; le client fonctionne sans le canal de contrôle de Varnholt.</translation>
    </message>
    <message>
        <source>%1 The client runs without it.</source>
        <comment>after why the control channel did not open</comment>
        <translation>%1 Le client fonctionne sans canal de contrôle.</translation>
    </message>
    <message numerus="yes">
        <source>The VPN client has not opened Varnholt&apos;s control channel in %n seconds. Until it does, Varnholt cannot tell how the connection is doing, answer what the client asks to sign in, or ask it to stop through the channel (closing the window still ends it). The client may be waiting for something else, such as a question on a terminal, or it may not be the openvpn client; its messages here may tell.</source>
        <translation>
            <numerusform>Le client VPN n&apos;a pas ouvert le canal de contrôle de Varnholt en %n seconde. Tant qu&apos;il ne l&apos;a pas fait, Varnholt ne peut ni savoir où en est la connexion, ni répondre à ce que le client demande pour l&apos;identification, ni lui demander de s&apos;arrêter par le canal (fermer la fenêtre l&apos;arrête toujours). Le client attend peut-être autre chose, comme une question dans un terminal, ou ce n&apos;est peut-être pas le client openvpn&#xa0;; ses messages ici peuvent l&apos;indiquer.</numerusform>
            <numerusform>Le client VPN n&apos;a pas ouvert le canal de contrôle de Varnholt en %n secondes. Tant qu&apos;il ne l&apos;a pas fait, Varnholt ne peut ni savoir où en est la connexion, ni répondre à ce que le client demande pour l&apos;identification, ni lui demander de s&apos;arrêter par le canal (fermer la fenêtre l&apos;arrête toujours). Le client attend peut-être autre chose, comme une question dans un terminal, ou ce n&apos;est peut-être pas le client openvpn&#xa0;; ses messages ici peuvent l&apos;indiquer.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, but the client has not opened its control channel: its state is not known</source>
        <translation>%1, mais le client n&apos;a pas ouvert son canal de contrôle&#xa0;: son état est inconnu</translation>
    </message>
    <message>
        <source>The VPN client was stopped.</source>
        <translation>Le client VPN a été arrêté.</translation>
    </message>
    <message>
        <source>Varnholt told the VPN client to reconnect (%1).</source>
        <translation>Varnholt a demandé au client VPN de se reconnecter (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionList</name>
    <message>
        <source>after sleep</source>
        <translation>après la mise en veille</translation>
    </message>
    <message>
        <source>the network changed</source>
        <translation>le réseau a changé</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionListModel</name>
    <message>
        <source>never connected</source>
        <translation>jamais connectée</translation>
    </message>
    <message>
        <source>connected today at %1</source>
        <translation>connectée aujourd&apos;hui à %1</translation>
    </message>
    <message>
        <source>connected yesterday at %1</source>
        <translation>connectée hier à %1</translation>
    </message>
    <message>
        <source>connected on %1</source>
        <translation>connectée le %1</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 est introuvable</translation>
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
        <translation>La connexion VPN est établie.</translation>
    </message>
    <message>
        <source>The VPN connection is up, with the address %1.</source>
        <translation>La connexion VPN est établie, avec l&apos;adresse %1.</translation>
    </message>
    <message>
        <source>%1 connected</source>
        <translation>Connexion %1 établie</translation>
    </message>
    <message>
        <source>Reconnecting: %1.</source>
        <translation>Reconnexion en cours&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Reconnecting.</source>
        <translation>Reconnexion en cours.</translation>
    </message>
    <message>
        <source>Disconnected: %1.</source>
        <translation>Déconnectée&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation>Déconnectée.</translation>
    </message>
    <message>
        <source>%1 lost its connection</source>
        <translation>Connexion %1 perdue</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>Échec de la connexion %1</translation>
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
        <translation>en attente du réseau</translation>
    </message>
    <message>
        <source>the client closed its control channel</source>
        <translation>le client a fermé son canal de contrôle</translation>
    </message>
    <message>
        <source>closed by the user</source>
        <translation>fermée par l&apos;utilisateur</translation>
    </message>
    <message>
        <source>sign-in refused</source>
        <translation>identification refusée</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>the client&apos;s last word, then how it ended</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>ended by the client (%1)</source>
        <translation>terminée par le client (%1)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion en cours</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Identification en cours</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connectée</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Reconnexion en cours</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnectée</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En cours d&apos;exécution</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Terminée</translation>
    </message>
    <message>
        <source>Connecting since %1</source>
        <translation>Connexion en cours depuis %1</translation>
    </message>
    <message>
        <source>Signing in since %1</source>
        <translation>Identification en cours depuis %1</translation>
    </message>
    <message>
        <source>Connected since %1</source>
        <translation>Connectée depuis %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1</source>
        <translation>Reconnexion en cours depuis %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1 (%2)</source>
        <translation>Reconnexion en cours depuis %1 (%2)</translation>
    </message>
    <message>
        <source>Running since %1</source>
        <translation>En cours d&apos;exécution depuis %1</translation>
    </message>
    <message>
        <source>%1, the computer is going to sleep</source>
        <translation>%1, l&apos;ordinateur se met en veille</translation>
    </message>
    <message>
        <source>Disconnected: %1</source>
        <translation>Déconnectée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Échec&#xa0;: %1</translation>
    </message>
    <message>
        <source>Ended: %1</source>
        <translation>Terminée&#xa0;: %1</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>moins d&apos;une minute</translation>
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
            <numerusform>%Ln j</numerusform>
            <numerusform>%Ln j</numerusform>
        </translation>
    </message>
    <message>
        <source>Connecting for %1</source>
        <translation>Connexion en cours depuis %1</translation>
    </message>
    <message>
        <source>Signing in for %1</source>
        <translation>Identification en cours depuis %1</translation>
    </message>
    <message>
        <source>Connected for %1</source>
        <translation>Connectée depuis %1</translation>
    </message>
    <message>
        <source>Reconnecting for %1</source>
        <translation>Reconnexion en cours depuis %1</translation>
    </message>
    <message>
        <source>Reconnecting for %1 (%2)</source>
        <translation>Reconnexion en cours depuis %1 (%2)</translation>
    </message>
    <message>
        <source>Running for %1</source>
        <translation>En cours d&apos;exécution depuis %1</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>a state, then how DNS was set</comment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>address %1</source>
        <translation>adresse %1</translation>
    </message>
    <message>
        <source>server %1</source>
        <translation>serveur %1</translation>
    </message>
    <message>
        <source>in %1 (%2/s)</source>
        <translation>reçu %1 (%2/s)</translation>
    </message>
    <message>
        <source>out %1 (%2/s)</source>
        <translation>envoyé %1 (%2/s)</translation>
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
        <translation>Aucune connexion n&apos;a été importée.</translation>
    </message>
    <message>
        <source>One connection was imported.</source>
        <translation>Une connexion a été importée.</translation>
    </message>
    <message>
        <source>%1 connections were imported.</source>
        <translation>%1 connexions ont été importées.</translation>
    </message>
    <message>
        <source>One file was not imported:</source>
        <translation>Un fichier n&apos;a pas été importé&#xa0;:</translation>
    </message>
    <message>
        <source>%1 files were not imported:</source>
        <translation>%1 fichiers n&apos;ont pas été importés&#xa0;:</translation>
    </message>
    <message>
        <source>The list of connections (%1) cannot be read.</source>
        <translation>La liste des connexions (%1) ne peut pas être lue.</translation>
    </message>
    <message>
        <source>The list of connections (%1) is damaged: %2.</source>
        <translation>La liste des connexions (%1) est endommagée&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The list of connections (%1) could not be written: %2.</source>
        <translation>La liste des connexions (%1) n&apos;a pas pu être écrite&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Le dossier %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>It could not be copied: %1.</source>
        <translation>Il n&apos;a pas pu être copié&#xa0;: %1.</translation>
    </message>
    <message>
        <source>It could not be moved into %1.</source>
        <translation>Il n&apos;a pas pu être déplacé dans %1.</translation>
    </message>
    <message>
        <source>There is no such connection.</source>
        <translation>Cette connexion n&apos;existe pas.</translation>
    </message>
    <message>
        <source>A connection needs a name.</source>
        <translation>Une connexion doit avoir un nom.</translation>
    </message>
    <message>
        <source>Another connection is called %1.</source>
        <translation>Une autre connexion s&apos;appelle %1.</translation>
    </message>
    <message>
        <source>The copy in %1 could not be removed entirely.</source>
        <translation>La copie dans %1 n&apos;a pas pu être entièrement supprimée.</translation>
    </message>
    <message>
        <source>It is a link to a file that is missing or that you cannot reach.</source>
        <translation>C&apos;est un lien vers un fichier qui n&apos;existe pas ou auquel vous ne pouvez pas accéder.</translation>
    </message>
    <message>
        <source>It is missing.</source>
        <translation>Il n&apos;existe pas.</translation>
    </message>
    <message>
        <source>It cannot be read: %1.</source>
        <translation>Il ne peut pas être lu&#xa0;: %1.</translation>
    </message>
    <message>
        <source>It is a FIFO, not a file.</source>
        <translation>C&apos;est une FIFO, pas un fichier.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>C&apos;est un périphérique, pas un fichier.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>C&apos;est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Ce n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>It is larger than 1 MiB.</source>
        <translation>Il dépasse 1 Mio.</translation>
    </message>
    <message>
        <source>It is a link to a file that you may not read.</source>
        <translation>C&apos;est un lien vers un fichier que vous n&apos;avez pas le droit de lire.</translation>
    </message>
    <message>
        <source>The folder for %1 could not be made.</source>
        <translation>Le dossier de %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>%1 n&apos;a pas pu être écrit&#xa0;: %2.</translation>
    </message>
    <message>
        <source>It is not a VPN configuration: it names no server (remote).</source>
        <translation>Ce n&apos;est pas une configuration VPN&#xa0;: il ne nomme aucun serveur (remote).</translation>
    </message>
    <message>
        <source>It is not a VPN configuration that can be read (%1).</source>
        <translation>Ce n&apos;est pas une configuration VPN lisible (%1).</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), which is missing.</source>
        <translation>Il nomme le dossier %1 (%2), qui n&apos;existe pas.</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), where %3 cannot be copied: %4</source>
        <translation>Il nomme le dossier %1 (%2), où %3 ne peut pas être copié&#xa0;: %4</translation>
    </message>
    <message>
        <source>It names %1 (%2), which cannot be copied: %3</source>
        <translation>Il nomme %1 (%2), qui ne peut pas être copié&#xa0;: %3</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionsPanel</name>
    <message>
        <source>Search connections (Ctrl+K)</source>
        <translation>Rechercher des connexions (Ctrl+K)</translation>
    </message>
    <message>
        <source>No connections yet.

Choose Import... in the Connect menu (Ctrl+I) to add the configurations your VPN provider gave you: several files or a whole folder at once.</source>
        <translation>Aucune connexion pour l&apos;instant.

Choisissez Importer... dans le menu Connexion (Ctrl+I) pour ajouter les configurations que votre fournisseur VPN vous a données&#xa0;: plusieurs fichiers ou un dossier entier à la fois.</translation>
    </message>
    <message>
        <source>No connection&apos;s name holds this text.</source>
        <translation>Aucun nom de connexion ne contient ce texte.</translation>
    </message>
    <message>
        <source>&amp;Rename	F2</source>
        <translation>&amp;Renommer	F2</translation>
    </message>
    <message>
        <source>Re&amp;move...	Delete</source>
        <translation>&amp;Supprimer...	Delete</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importer...</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>Se &amp;déconnecter</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>Se &amp;connecter</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Afficher dans le d&amp;ossier</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Se connecter au &amp;lancement de Varnholt</translation>
    </message>
    <message>
        <source>Forget the Remembered &amp;Password</source>
        <translation>Oublier le mot de &amp;passe mémorisé</translation>
    </message>
</context>
<context>
    <name>varnholt::DesktopIntegration</name>
    <message>
        <source>%1 asks you to sign in</source>
        <translation>%1 vous demande de vous identifier</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 n&apos;a pas pu être écrit.</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>%1 n&apos;a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a connection in the icon&apos;s tip: its name, how long it is in its state</comment>
        <translation>%1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>varnholt::DesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
</context>
<context>
    <name>varnholt::FindBar</name>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Rechercher&#xa0;:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Occurrence précédente</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Occurrence suivante</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>Fermer la barre de recherche</translation>
    </message>
</context>
<context>
    <name>varnholt::FindController</name>
    <message>
        <source>No matches</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>No matches…</source>
        <comment>the search goes on</comment>
        <translation>Aucun résultat…</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches</source>
        <translation>
            <numerusform>%1 sur %n résultat</numerusform>
            <numerusform>%1 sur %n résultats</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%1 sur %n résultat…</numerusform>
            <numerusform>%1 sur %n résultats…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n résultat</numerusform>
            <numerusform>%n résultats</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%n résultat…</numerusform>
            <numerusform>%n résultats…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::HelperReport</name>
    <message>
        <source>No polkit authentication agent is running, so the administrator&apos;s password cannot be asked for.</source>
        <translation>Aucun agent d&apos;authentification polkit n&apos;est lancé&#xa0;: le mot de passe de l&apos;administrateur ne peut pas être demandé.</translation>
    </message>
    <message>
        <source>polkit did not allow the VPN helper to start: an administrator&apos;s password is needed, or membership of the group varnholt.</source>
        <translation>polkit n&apos;a pas autorisé le lancement de l&apos;assistant VPN&#xa0;: il faut le mot de passe d&apos;un administrateur, ou être membre du groupe varnholt.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementChannel</name>
    <message>
        <source>The control channel has no folder of the user&apos;s own: XDG_RUNTIME_DIR is not set to one, and %1, used in its place, belongs to another user or may be entered by others. Set XDG_RUNTIME_DIR to a folder that only you may enter (mode 0700), as a desktop login does.</source>
        <translation>Le canal de contrôle n&apos;a pas de dossier propre à l&apos;utilisateur&#xa0;: XDG_RUNTIME_DIR n&apos;en désigne aucun, et %1, utilisé à sa place, appartient à un autre utilisateur ou est accessible à d&apos;autres. Définissez XDG_RUNTIME_DIR sur un dossier auquel vous seul pouvez accéder (mode 0700), comme le fait une ouverture de session sur le bureau.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 could not be made: %2.</source>
        <translation>Le dossier %1 du canal de contrôle n&apos;a pas pu être créé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 is not a folder of the user&apos;s own.</source>
        <translation>Le dossier %1 du canal de contrôle n&apos;est pas un dossier propre à l&apos;utilisateur.</translation>
    </message>
    <message>
        <source>The control channel cannot be opened: its socket %1 would be longer than the %2 bytes a socket&apos;s name may have. Set XDG_RUNTIME_DIR to a folder with a shorter path.</source>
        <translation>Le canal de contrôle ne peut pas être ouvert&#xa0;: son socket %1 dépasserait les %2 octets permis pour le nom d&apos;un socket. Définissez XDG_RUNTIME_DIR sur un dossier au chemin plus court.</translation>
    </message>
    <message>
        <source>The control channel could not be opened: %1.</source>
        <translation>Le canal de contrôle n&apos;a pas pu être ouvert&#xa0;: %1.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementSession</name>
    <message>
        <source>The VPN client refused “%1”: %2</source>
        <translation>Le client VPN a refusé «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>The configuration&apos;s own “management” line asks for a password on the control channel; Varnholt sends none and closes the channel, which ends the client.</source>
        <translation>La ligne «&#xa0;management&#xa0;» de la configuration demande un mot de passe sur le canal de contrôle&#xa0;; Varnholt n&apos;en envoie aucun et ferme le canal, ce qui arrête le client.</translation>
    </message>
    <message>
        <source>the configuration asks for a password for the control channel</source>
        <translation>la configuration demande un mot de passe pour le canal de contrôle</translation>
    </message>
    <message>
        <source>The configuration asks to confirm each server (management-query-remote); Varnholt accepts the configuration&apos;s own.</source>
        <translation>La configuration demande de confirmer chaque serveur (management-query-remote)&#xa0;; Varnholt accepte ceux de la configuration.</translation>
    </message>
    <message>
        <source>The configuration asks Varnholt for a proxy (management-query-proxy), which it cannot give; it closes the control channel, which ends the client.</source>
        <translation>La configuration demande un proxy à Varnholt (management-query-proxy), qu&apos;il ne peut pas fournir&#xa0;; il ferme le canal de contrôle, ce qui arrête le client.</translation>
    </message>
    <message>
        <source>the configuration asks for a proxy</source>
        <translation>la configuration demande un proxy</translation>
    </message>
    <message>
        <source>The configuration keeps its key or certificate outside the client (management-external-key or -cert), which Varnholt cannot serve; it closes the control channel, which ends the client.</source>
        <translation>La configuration garde sa clé ou son certificat hors du client (management-external-key ou -cert), ce que Varnholt ne peut pas servir&#xa0;; il ferme le canal de contrôle, ce qui arrête le client.</translation>
    </message>
    <message>
        <source>the configuration keeps its key outside the client</source>
        <translation>la configuration garde sa clé hors du client</translation>
    </message>
    <message>
        <source>The VPN client asks “%1”, which Varnholt cannot answer; it closes the control channel, which ends the client.</source>
        <translation>Le client VPN demande «&#xa0;%1&#xa0;», à quoi Varnholt ne sait pas répondre&#xa0;; il ferme le canal de contrôle, ce qui arrête le client.</translation>
    </message>
    <message>
        <source>the client asked a question Varnholt cannot answer</source>
        <translation>le client a posé une question à laquelle Varnholt ne sait pas répondre</translation>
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
        <translation>La page n&apos;a pas pu être écrite dans %1.</translation>
    </message>
    <message>
        <source>The page could not be printed on %1.</source>
        <translation>La page n&apos;a pas pu être imprimée sur %1.</translation>
    </message>
</context>
<context>
    <name>varnholt::SecretStore</name>
    <message>
        <source>no session bus to reach it by</source>
        <translation>aucun bus de session pour l&apos;atteindre</translation>
    </message>
    <message>
        <source>no Secret Service on the session bus</source>
        <translation>aucun Secret Service sur le bus de session</translation>
    </message>
    <message>
        <source>not stored</source>
        <translation>non enregistré</translation>
    </message>
    <message>
        <source>Varnholt: %1</source>
        <comment>the name of a remembered password in the secret store</comment>
        <translation>Varnholt&#xa0;: %1</translation>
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
        <translation>Usage&#xa0;: varnholt [OPTION]
Lance le client openvpn sur chaque configuration VPN ouverte avec
Connexion &gt; Ouvrir... (Ctrl+O) et affiche ce qu&apos;il écrit dans la fenêtre
de la configuration.

Une option commence par - ou / et se reconnaît sans tenir compte de la casse&#xa0;;
seule la dernière donnée compte. Tout autre argument est ignoré.
  --version                   affiche «&#xa0;Varnholt VERSION&#xa0;» et quitte&#xa0;;
                              n&apos;a pas besoin d&apos;affichage
  --help, -h                  affiche cette aide et quitte&#xa0;;
                              n&apos;a pas besoin d&apos;affichage
  /tray                       démarre avec la fenêtre principale cachée dans
                              la zone de notification
  /Register, /RegServer       ajoute Varnholt aux menus du bureau pour vous,
                              puis quitte
  /Unregister, /UnregServer   retire ce que /Register a écrit, puis quitte
  /p FICHIER                  ouvre FICHIER, imprime la page de sa fenêtre,
                              puis quitte
  /pt FICHIER IMPRIMANTE      comme /p, sur l&apos;imprimante nommée IMPRIMANTE
  /dde, /Embedding, /Automation
                              acceptées, sans rien demander

La page de manuel, varnholt(1), en dit plus.
</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInDialog</name>
    <message>
        <source>Remember</source>
        <translation>Mémoriser</translation>
    </message>
    <message>
        <source>Keep the user name and password for this configuration in the desktop&apos;s secret store, and sign in with them without asking</source>
        <translation>Garder le nom d&apos;utilisateur et le mot de passe de cette configuration dans le trousseau de secrets du bureau, et s&apos;identifier avec eux sans rien demander</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nom d&apos;utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>Passphrase:</source>
        <translation>Phrase de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>Response:</source>
        <translation>Réponse&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>S&apos;identifier</translation>
    </message>
    <message>
        <source>The user name is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>Le nom d&apos;utilisateur est trop long pour le client VPN, qui accepte au plus %1 octets sur une ligne&#xa0;; rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>The password is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>Le mot de passe est trop long pour le client VPN, qui accepte au plus %1 octets sur une ligne&#xa0;; rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>The response is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>La réponse est trop longue pour le client VPN, qui accepte au plus %1 octets sur une ligne&#xa0;; rien n&apos;a été envoyé.</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInSession</name>
    <message>
        <source>the passphrase did not unlock the private key</source>
        <translation>la phrase de passe n&apos;a pas déverrouillé la clé privée</translation>
    </message>
    <message>
        <source>The last answer was refused: %1.</source>
        <translation>La dernière réponse a été refusée&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The VPN server asks you to sign in at this address:</source>
        <translation>Le serveur VPN vous demande de vous identifier à cette adresse&#xa0;:</translation>
    </message>
    <message>
        <source>The passphrase of the configuration&apos;s private key:</source>
        <translation>La phrase de passe de la clé privée de la configuration&#xa0;:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” password:</source>
        <translation>Le client VPN demande le mot de passe «&#xa0;%1&#xa0;»&#xa0;:</translation>
    </message>
    <message>
        <source>The VPN client asks you to confirm “%1”.</source>
        <translation>Le client VPN vous demande de confirmer «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The VPN client asks for “%1”:</source>
        <translation>Le client VPN demande «&#xa0;%1&#xa0;»&#xa0;:</translation>
    </message>
    <message>
        <source>The HTTP proxy asks for your user name and password:</source>
        <translation>Le proxy HTTP demande votre nom d&apos;utilisateur et votre mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>The VPN server asks for your user name and password:</source>
        <translation>Le serveur VPN demande votre nom d&apos;utilisateur et votre mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” user name and password:</source>
        <translation>Le client VPN demande le nom d&apos;utilisateur et le mot de passe «&#xa0;%1&#xa0;»&#xa0;:</translation>
    </message>
    <message numerus="yes">
        <source>Answer within %n seconds.</source>
        <translation>
            <numerusform>Répondez dans un délai de %n seconde.</numerusform>
            <numerusform>Répondez dans un délai de %n secondes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::TrayMenu</name>
    <message>
        <source>Show Varnholt</source>
        <translation>Afficher Varnholt</translation>
    </message>
    <message>
        <source>All Connections...</source>
        <translation>Toutes les connexions...</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation>Démarrer avec le bureau</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Reconnect %1</source>
        <translation>Reconnecter %1</translation>
    </message>
    <message>
        <source>Connect %1 when Varnholt starts</source>
        <translation>Connecter %1 au lancement de Varnholt</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <comment>a connection in the icon&apos;s menu: its name, its state</comment>
        <translation>%1 — %2</translation>
    </message>
</context>
</TS>
