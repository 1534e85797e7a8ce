<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Commands</name>
    <message>
        <source>Copy configurations into the list of connections
Import</source>
        <translation>Copiar configuraciones a la lista de conexiones
Importar</translation>
    </message>
    <message>
        <source>Copy every configuration of a folder into the list of connections
Import Folder</source>
        <translation>Copiar todas las configuraciones de una carpeta a la lista de conexiones
Importar carpeta</translation>
    </message>
    <message>
        <source>Show or hide the list of connections
Connections</source>
        <translation>Mostrar u ocultar la lista de conexiones
Conexiones</translation>
    </message>
    <message>
        <source>&amp;Connections</source>
        <translation>&amp;Conexiones</translation>
    </message>
    <message>
        <source>&amp;Import...	Ctrl+I</source>
        <translation>&amp;Importar...	Ctrl+I</translation>
    </message>
    <message>
        <source>Import &amp;Folder...</source>
        <translation>Importar &amp;carpeta...</translation>
    </message>
    <message>
        <source>Start the connection again in its window, once it has ended
Connect</source>
        <translation>Iniciar de nuevo la conexión en su ventana, una vez terminada
Conectar</translation>
    </message>
    <message>
        <source>Copy this configuration into the list of connections
Add to Connections</source>
        <translation>Copiar esta configuración a la lista de conexiones
Añadir a las conexiones</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>Co&amp;nectar</translation>
    </message>
    <message>
        <source>&amp;Add to Connections</source>
        <translation>Aña&amp;dir a las conexiones</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Crear un documento nuevo
Nuevo</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Abrir un documento existente
Abrir</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Cerrar el documento activo
Cerrar</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Guardar el documento activo
Guardar</translation>
    </message>
    <message>
        <source>Restart the active connection at once, keeping its client
Reconnect</source>
        <translation>Reiniciar de inmediato la conexión activa, manteniendo su cliente
Reconectar</translation>
    </message>
    <message>
        <source>Connect this configuration whenever Varnholt starts
Connect When Varnholt Starts</source>
        <translation>Conectar esta configuración cada vez que se inicie Varnholt
Conectar al iniciar Varnholt</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Cambiar la impresora y las opciones de impresión
Configurar impresión</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Imprimir el documento activo
Imprimir</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Mostrar las páginas completas
Vista previa de impresión</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Copiar la selección y ponerla en el portapapeles
Copiar</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Cortar la selección y ponerla en el portapapeles
Cortar</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Insertar el contenido del portapapeles
Pegar</translation>
    </message>
    <message>
        <source>Select every message the connection keeps
Select All</source>
        <translation>Seleccionar todos los mensajes que guarda la conexión
Seleccionar todo</translation>
    </message>
    <message>
        <source>Find a text in the messages
Find</source>
        <translation>Buscar un texto en los mensajes
Buscar</translation>
    </message>
    <message>
        <source>Find the next match
Find Next</source>
        <translation>Buscar la siguiente coincidencia
Buscar siguiente</translation>
    </message>
    <message>
        <source>Find the previous match
Find Previous</source>
        <translation>Buscar la coincidencia anterior
Buscar anterior</translation>
    </message>
    <message>
        <source>Open another window for the active document
New Window</source>
        <translation>Abrir otra ventana para el documento activo
Nueva ventana</translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window
Arrange Icons</source>
        <translation>Ordenar los iconos en la parte inferior de la ventana
Organizar iconos</translation>
    </message>
    <message>
        <source>Arrange windows so they overlap
Cascade Windows</source>
        <translation>Organizar las ventanas superpuestas
Ventanas en cascada</translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles
Tile Windows</source>
        <translation>Organizar las ventanas en mosaico, sin superponerse
Ventanas en mosaico</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Mostrar la información del programa, el número de versión y el copyright
Acerca de</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Salir de la aplicación; pide guardar los documentos
Salir</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>MAYÚS</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>DESPL</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Mostrar u ocultar la barra de herramientas
Barra de herramientas</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Mostrar u ocultar la barra de estado
Barra de estado</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Barra de herramientas</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Barra de &amp;estado</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;About Varnholt...</source>
        <translation>&amp;Acerca de Varnholt...</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Conectar</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Abrir...	Ctrl+O</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>Confi&amp;gurar impresión...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>C&amp;errar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Reconectar</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Conectar a&amp;l iniciar Varnholt</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>Im&amp;primir...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>&amp;Vista previa de impresión</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Copiar	Ctrl+C</translation>
    </message>
    <message>
        <source>Select &amp;All	Ctrl+A</source>
        <translation>Seleccionar &amp;todo	Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>&amp;Buscar...	Ctrl+F</translation>
    </message>
    <message>
        <source>Find &amp;Next	F3</source>
        <translation>Buscar &amp;siguiente	F3</translation>
    </message>
    <message>
        <source>Find &amp;Previous	Shift+F3</source>
        <translation>Buscar &amp;anterior	Shift+F3</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>Ve&amp;ntana</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Nueva ventana</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Cascada</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Mosaico</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Organizar iconos</translation>
    </message>
    <message>
        <source>About Varnholt</source>
        <translation>Acerca de Varnholt</translation>
    </message>
    <message>
        <source>Varnholt Version %1</source>
        <translation>Varnholt versión %1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026</source>
        <translation>Copyright (C) 2026</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Import Folder</source>
        <translation>Importar carpeta</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Configurations (*.ovpn *.conf);;All Files (*)</source>
        <translation>Configuraciones (*.ovpn *.conf);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Log Files (*.log);;All Files (*)</source>
        <translation>Archivos de registro (*.log);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Configurar impresión</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Vista previa de impresión</translation>
    </message>
</context>
<context>
    <name>varnholt::CMainFrame</name>
    <message>
        <source>Morvane VPN Management Window</source>
        <translation>Ventana de administración de Morvane VPN</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtApp</name>
    <message>
        <source>Connections</source>
        <translation>Conexiones</translation>
    </message>
    <message>
        <source>No secret store is at hand: nothing is remembered.</source>
        <translation>No hay ningún almacén de secretos disponible: no se recuerda nada.</translation>
    </message>
    <message>
        <source>The remembered password is forgotten.</source>
        <translation>Se ha olvidado la contraseña recordada.</translation>
    </message>
    <message>
        <source>The secret store did not take the change: %1.</source>
        <translation>El almacén de secretos no aceptó el cambio: %1.</translation>
    </message>
    <message>
        <source>Remove Connection</source>
        <translation>Eliminar conexión</translation>
    </message>
    <message>
        <source>Remove %1 from the list? Its copy and its remembered password go with it; the file it was imported from stays.</source>
        <translation>¿Eliminar %1 de la lista? También se eliminarán su copia y su contraseña recordada; el archivo desde el que se importó se conserva.</translation>
    </message>
    <message>
        <source>%1 was added to the list of connections.</source>
        <translation>%1 se añadió a la lista de conexiones.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is not a regular file. Settings are kept until Varnholt ends.</source>
        <translation>No se leyó el archivo de preferencias %1: no es un archivo normal. Las preferencias se mantienen hasta que termine Varnholt.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is larger than %2 KiB. Settings are kept until Varnholt ends.</source>
        <translation>No se leyó el archivo de preferencias %1: ocupa más de %2 KiB. Las preferencias se mantienen hasta que termine Varnholt.</translation>
    </message>
    <message>
        <source>could not write %1</source>
        <translation>no se pudo escribir %1</translation>
    </message>
    <message>
        <source>Nothing was opened to print.</source>
        <translation>No se abrió nada para imprimir.</translation>
    </message>
    <message>
        <source>%1 is gone: not connected.</source>
        <translation>%1 ya no existe: no se conectó.</translation>
    </message>
    <message numerus="yes">
        <source>%1 are gone: not connected.</source>
        <translation>
            <numerusform>%1 ya no existe: no se conectó.</numerusform>
            <numerusform>%1 ya no existen: no se conectaron.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtDoc</name>
    <message>
        <source>asked by the user</source>
        <translation>a petición del usuario</translation>
    </message>
    <message>
        <source>The log was not saved: %1 is the configuration file itself.</source>
        <translation>No se guardó el registro: %1 es el propio archivo de configuración.</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2.</source>
        <translation>No se pudo guardar el registro en %1: %2.</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtView</name>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>New lines below. Press End to show them.</source>
        <translation>Hay líneas nuevas debajo. Pulse Fin para mostrarlas.</translation>
    </message>
    <message>
        <source>Printing is not available.</source>
        <translation>La impresión no está disponible.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClassesRegistry</name>
    <message>
        <source>%1 was not read: it is not a regular file.</source>
        <translation>No se leyó %1: no es un archivo normal.</translation>
    </message>
    <message>
        <source>%1 was not read: it is larger than %2 KiB.</source>
        <translation>No se leyó %1: ocupa más de %2 KiB.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClientProcess</name>
    <message>
        <source>The VPN client&apos;s output could not be read: %1.</source>
        <translation>No se pudo leer la salida del cliente VPN: %1.</translation>
    </message>
    <message>
        <source>the folder “%1” does not exist</source>
        <translation>la carpeta «%1» no existe</translation>
    </message>
    <message>
        <source>no such program</source>
        <translation>no existe ese programa</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>Could not start “%1”: %2.</source>
        <translation>No se pudo iniciar «%1»: %2.</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>código de salida %1</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>señal %1</translation>
    </message>
    <message>
        <source>signal SIG%1: %2</source>
        <translation>señal SIG%1: %2</translation>
    </message>
    <message>
        <source>The VPN client has ended (%1).</source>
        <translation>El cliente VPN ha terminado (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::Connection</name>
    <message>
        <source>The connection was started again.</source>
        <translation>La conexión se inició de nuevo.</translation>
    </message>
    <message>
        <source>No run command is registered for VPN configurations (OpenVPNFile\shell\run in classes.conf).</source>
        <translation>No hay ninguna orden de ejecución registrada para las configuraciones VPN (OpenVPNFile\shell\run en classes.conf).</translation>
    </message>
    <message>
        <source>The registered run command contains a NUL byte.</source>
        <translation>La orden de ejecución registrada contiene un byte NUL.</translation>
    </message>
    <message>
        <source>The registered run command is longer than %1 bytes.</source>
        <translation>La orden de ejecución registrada supera los %1 bytes.</translation>
    </message>
    <message>
        <source>The command line for %1 would be longer than %2 bytes.</source>
        <translation>La línea de órdenes para %1 superaría los %2 bytes.</translation>
    </message>
    <message>
        <source>Could not start the VPN client: the registered run command is empty.</source>
        <translation>No se pudo iniciar el cliente VPN: la orden de ejecución registrada está vacía.</translation>
    </message>
    <message>
        <source>The run command does not pass the configuration with --config; the client runs without Varnholt&apos;s control channel.</source>
        <translation>La orden de ejecución no pasa la configuración con --config; el cliente se ejecuta sin el canal de control de Varnholt.</translation>
    </message>
    <message>
        <source>%1 The client runs without it.</source>
        <comment>after why the control channel did not open</comment>
        <translation>%1 El cliente se ejecuta sin él.</translation>
    </message>
    <message numerus="yes">
        <source>The VPN client has not opened Varnholt&apos;s control channel in %n seconds. Until it does, Varnholt cannot tell how the connection is doing, answer what the client asks to sign in, or ask it to stop through the channel (closing the window still ends it). The client may be waiting for something else, such as a question on a terminal, or it may not be the openvpn client; its messages here may tell.</source>
        <translation>
            <numerusform>El cliente VPN no ha abierto el canal de control de Varnholt en %n segundo. Hasta que lo haga, Varnholt no puede saber cómo va la conexión, responder a lo que el cliente pregunte para iniciar sesión ni pedirle que se detenga a través del canal (cerrar la ventana sigue terminándolo). Puede que el cliente esté esperando otra cosa, como una pregunta en una terminal, o que no sea el cliente openvpn; sus mensajes aquí pueden indicarlo.</numerusform>
            <numerusform>El cliente VPN no ha abierto el canal de control de Varnholt en %n segundos. Hasta que lo haga, Varnholt no puede saber cómo va la conexión, responder a lo que el cliente pregunte para iniciar sesión ni pedirle que se detenga a través del canal (cerrar la ventana sigue terminándolo). Puede que el cliente esté esperando otra cosa, como una pregunta en una terminal, o que no sea el cliente openvpn; sus mensajes aquí pueden indicarlo.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, but the client has not opened its control channel: its state is not known</source>
        <translation>%1, pero el cliente no ha abierto su canal de control: se desconoce su estado</translation>
    </message>
    <message>
        <source>The VPN client was stopped.</source>
        <translation>Se detuvo el cliente VPN.</translation>
    </message>
    <message>
        <source>Varnholt told the VPN client to reconnect (%1).</source>
        <translation>Varnholt indicó al cliente VPN que se reconectara (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionList</name>
    <message>
        <source>after sleep</source>
        <translation>tras la suspensión</translation>
    </message>
    <message>
        <source>the network changed</source>
        <translation>la red cambió</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionListModel</name>
    <message>
        <source>never connected</source>
        <translation>nunca se ha conectado</translation>
    </message>
    <message>
        <source>connected today at %1</source>
        <translation>se conectó hoy a las %1</translation>
    </message>
    <message>
        <source>connected yesterday at %1</source>
        <translation>se conectó ayer a las %1</translation>
    </message>
    <message>
        <source>connected on %1</source>
        <translation>se conectó el %1</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>falta %1</translation>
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
        <translation>La conexión VPN está establecida.</translation>
    </message>
    <message>
        <source>The VPN connection is up, with the address %1.</source>
        <translation>La conexión VPN está establecida, con la dirección %1.</translation>
    </message>
    <message>
        <source>%1 connected</source>
        <translation>%1 se ha conectado</translation>
    </message>
    <message>
        <source>Reconnecting: %1.</source>
        <translation>Reconectando: %1.</translation>
    </message>
    <message>
        <source>Reconnecting.</source>
        <translation>Reconectando.</translation>
    </message>
    <message>
        <source>Disconnected: %1.</source>
        <translation>Desconectado: %1.</translation>
    </message>
    <message>
        <source>Disconnected.</source>
        <translation>Desconectado.</translation>
    </message>
    <message>
        <source>%1 lost its connection</source>
        <translation>%1 perdió la conexión</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 falló</translation>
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
        <translation>esperando a la red</translation>
    </message>
    <message>
        <source>the client closed its control channel</source>
        <translation>el cliente cerró su canal de control</translation>
    </message>
    <message>
        <source>closed by the user</source>
        <translation>cerrado por el usuario</translation>
    </message>
    <message>
        <source>sign-in refused</source>
        <translation>inicio de sesión rechazado</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>the client&apos;s last word, then how it ended</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>ended by the client (%1)</source>
        <translation>terminado por el cliente (%1)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Conectando</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Iniciando sesión</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Reconectando</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Falló</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En ejecución</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Terminado</translation>
    </message>
    <message>
        <source>Connecting since %1</source>
        <translation>Conectando desde las %1</translation>
    </message>
    <message>
        <source>Signing in since %1</source>
        <translation>Iniciando sesión desde las %1</translation>
    </message>
    <message>
        <source>Connected since %1</source>
        <translation>Conectado desde las %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1</source>
        <translation>Reconectando desde las %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1 (%2)</source>
        <translation>Reconectando desde las %1 (%2)</translation>
    </message>
    <message>
        <source>Running since %1</source>
        <translation>En ejecución desde las %1</translation>
    </message>
    <message>
        <source>%1, the computer is going to sleep</source>
        <translation>%1, el equipo va a suspenderse</translation>
    </message>
    <message>
        <source>Disconnected: %1</source>
        <translation>Desconectado: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Falló: %1</translation>
    </message>
    <message>
        <source>Ended: %1</source>
        <translation>Terminado: %1</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>menos de un minuto</translation>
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
            <numerusform>%Ln d</numerusform>
            <numerusform>%Ln d</numerusform>
        </translation>
    </message>
    <message>
        <source>Connecting for %1</source>
        <translation>Conectando desde hace %1</translation>
    </message>
    <message>
        <source>Signing in for %1</source>
        <translation>Iniciando sesión desde hace %1</translation>
    </message>
    <message>
        <source>Connected for %1</source>
        <translation>Conectado desde hace %1</translation>
    </message>
    <message>
        <source>Reconnecting for %1</source>
        <translation>Reconectando desde hace %1</translation>
    </message>
    <message>
        <source>Reconnecting for %1 (%2)</source>
        <translation>Reconectando desde hace %1 (%2)</translation>
    </message>
    <message>
        <source>Running for %1</source>
        <translation>En ejecución desde hace %1</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>a state, then how DNS was set</comment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>address %1</source>
        <translation>dirección %1</translation>
    </message>
    <message>
        <source>server %1</source>
        <translation>servidor %1</translation>
    </message>
    <message>
        <source>in %1 (%2/s)</source>
        <translation>recibidos %1 (%2/s)</translation>
    </message>
    <message>
        <source>out %1 (%2/s)</source>
        <translation>enviados %1 (%2/s)</translation>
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
        <translation>No se importó ninguna conexión.</translation>
    </message>
    <message>
        <source>One connection was imported.</source>
        <translation>Se importó una conexión.</translation>
    </message>
    <message>
        <source>%1 connections were imported.</source>
        <translation>Se importaron %1 conexiones.</translation>
    </message>
    <message>
        <source>One file was not imported:</source>
        <translation>Un archivo no se importó:</translation>
    </message>
    <message>
        <source>%1 files were not imported:</source>
        <translation>%1 archivos no se importaron:</translation>
    </message>
    <message>
        <source>The list of connections (%1) cannot be read.</source>
        <translation>No se puede leer la lista de conexiones (%1).</translation>
    </message>
    <message>
        <source>The list of connections (%1) is damaged: %2.</source>
        <translation>La lista de conexiones (%1) está dañada: %2.</translation>
    </message>
    <message>
        <source>The list of connections (%1) could not be written: %2.</source>
        <translation>No se pudo escribir la lista de conexiones (%1): %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>No se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>It could not be copied: %1.</source>
        <translation>No se pudo copiar: %1.</translation>
    </message>
    <message>
        <source>It could not be moved into %1.</source>
        <translation>No se pudo mover a %1.</translation>
    </message>
    <message>
        <source>There is no such connection.</source>
        <translation>No existe esa conexión.</translation>
    </message>
    <message>
        <source>A connection needs a name.</source>
        <translation>Una conexión necesita un nombre.</translation>
    </message>
    <message>
        <source>Another connection is called %1.</source>
        <translation>Ya hay otra conexión llamada %1.</translation>
    </message>
    <message>
        <source>The copy in %1 could not be removed entirely.</source>
        <translation>No se pudo eliminar por completo la copia en %1.</translation>
    </message>
    <message>
        <source>It is a link to a file that is missing or that you cannot reach.</source>
        <translation>Es un enlace a un archivo que no existe o al que no se puede acceder.</translation>
    </message>
    <message>
        <source>It is missing.</source>
        <translation>No existe.</translation>
    </message>
    <message>
        <source>It cannot be read: %1.</source>
        <translation>No se puede leer: %1.</translation>
    </message>
    <message>
        <source>It is a FIFO, not a file.</source>
        <translation>Es una FIFO, no un archivo.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>Es un dispositivo, no un archivo.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Es una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>No es un archivo normal.</translation>
    </message>
    <message>
        <source>It is larger than 1 MiB.</source>
        <translation>Ocupa más de 1 MiB.</translation>
    </message>
    <message>
        <source>It is a link to a file that you may not read.</source>
        <translation>Es un enlace a un archivo sin permiso de lectura.</translation>
    </message>
    <message>
        <source>The folder for %1 could not be made.</source>
        <translation>No se pudo crear la carpeta para %1.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>No se pudo escribir %1: %2.</translation>
    </message>
    <message>
        <source>It is not a VPN configuration: it names no server (remote).</source>
        <translation>No es una configuración VPN: no indica ningún servidor (remote).</translation>
    </message>
    <message>
        <source>It is not a VPN configuration that can be read (%1).</source>
        <translation>No es una configuración VPN legible (%1).</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), which is missing.</source>
        <translation>Indica la carpeta %1 (%2), que no existe.</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), where %3 cannot be copied: %4</source>
        <translation>Indica la carpeta %1 (%2), en la que %3 no se puede copiar: %4</translation>
    </message>
    <message>
        <source>It names %1 (%2), which cannot be copied: %3</source>
        <translation>Indica %1 (%2), que no se puede copiar: %3</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionsPanel</name>
    <message>
        <source>Search connections (Ctrl+K)</source>
        <translation>Buscar conexiones (Ctrl+K)</translation>
    </message>
    <message>
        <source>No connections yet.

Choose Import... in the Connect menu (Ctrl+I) to add the configurations your VPN provider gave you: several files or a whole folder at once.</source>
        <translation>Aún no hay conexiones.

Elija Importar... en el menú Conectar (Ctrl+I) para añadir las configuraciones que le dio su proveedor de VPN: varios archivos o una carpeta entera a la vez.</translation>
    </message>
    <message>
        <source>No connection&apos;s name holds this text.</source>
        <translation>Ningún nombre de conexión contiene este texto.</translation>
    </message>
    <message>
        <source>&amp;Rename	F2</source>
        <translation>Cambiar &amp;nombre	F2</translation>
    </message>
    <message>
        <source>Re&amp;move...	Delete</source>
        <translation>&amp;Eliminar...	Delete</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importar...</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>&amp;Desconectar</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Conectar</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>&amp;Mostrar en la carpeta</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Conectar a&amp;l iniciar Varnholt</translation>
    </message>
    <message>
        <source>Forget the Remembered &amp;Password</source>
        <translation>&amp;Olvidar la contraseña recordada</translation>
    </message>
</context>
<context>
    <name>varnholt::DesktopIntegration</name>
    <message>
        <source>%1 asks you to sign in</source>
        <translation>%1 solicita iniciar sesión</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>No se pudo escribir %1.</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>No se pudo eliminar %1.</translation>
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
        <translation>Mostrar</translation>
    </message>
</context>
<context>
    <name>varnholt::FindBar</name>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Coincidencia anterior</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Coincidencia siguiente</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>Cerrar la barra de búsqueda</translation>
    </message>
</context>
<context>
    <name>varnholt::FindController</name>
    <message>
        <source>No matches</source>
        <translation>Sin coincidencias</translation>
    </message>
    <message>
        <source>No matches…</source>
        <comment>the search goes on</comment>
        <translation>Sin coincidencias…</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches</source>
        <translation>
            <numerusform>%1 de %n coincidencia</numerusform>
            <numerusform>%1 de %n coincidencias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%1 de %n coincidencia…</numerusform>
            <numerusform>%1 de %n coincidencias…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n coincidencia</numerusform>
            <numerusform>%n coincidencias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%n coincidencia…</numerusform>
            <numerusform>%n coincidencias…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::HelperReport</name>
    <message>
        <source>No polkit authentication agent is running, so the administrator&apos;s password cannot be asked for.</source>
        <translation>No se está ejecutando ningún agente de autenticación de polkit, así que no se puede pedir la contraseña del administrador.</translation>
    </message>
    <message>
        <source>polkit did not allow the VPN helper to start: an administrator&apos;s password is needed, or membership of the group varnholt.</source>
        <translation>polkit no permitió iniciar el asistente de VPN: se necesita la contraseña de un administrador o pertenecer al grupo varnholt.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementChannel</name>
    <message>
        <source>The control channel has no folder of the user&apos;s own: XDG_RUNTIME_DIR is not set to one, and %1, used in its place, belongs to another user or may be entered by others. Set XDG_RUNTIME_DIR to a folder that only you may enter (mode 0700), as a desktop login does.</source>
        <translation>El canal de control no tiene una carpeta propia del usuario: XDG_RUNTIME_DIR no indica ninguna, y %1, usada en su lugar, pertenece a otro usuario o pueden entrar en ella otros. Establezca XDG_RUNTIME_DIR en una carpeta en la que solo usted pueda entrar (modo 0700), como hace un inicio de sesión de escritorio.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 could not be made: %2.</source>
        <translation>No se pudo crear la carpeta %1 del canal de control: %2.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 is not a folder of the user&apos;s own.</source>
        <translation>La carpeta %1 del canal de control no es una carpeta propia del usuario.</translation>
    </message>
    <message>
        <source>The control channel cannot be opened: its socket %1 would be longer than the %2 bytes a socket&apos;s name may have. Set XDG_RUNTIME_DIR to a folder with a shorter path.</source>
        <translation>No se puede abrir el canal de control: su socket %1 superaría los %2 bytes que puede tener el nombre de un socket. Establezca XDG_RUNTIME_DIR en una carpeta con una ruta más corta.</translation>
    </message>
    <message>
        <source>The control channel could not be opened: %1.</source>
        <translation>No se pudo abrir el canal de control: %1.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementSession</name>
    <message>
        <source>The VPN client refused “%1”: %2</source>
        <translation>El cliente VPN rechazó «%1»: %2</translation>
    </message>
    <message>
        <source>The configuration&apos;s own “management” line asks for a password on the control channel; Varnholt sends none and closes the channel, which ends the client.</source>
        <translation>La propia línea «management» de la configuración pide una contraseña en el canal de control; Varnholt no envía ninguna y cierra el canal, lo que termina el cliente.</translation>
    </message>
    <message>
        <source>the configuration asks for a password for the control channel</source>
        <translation>la configuración pide una contraseña para el canal de control</translation>
    </message>
    <message>
        <source>The configuration asks to confirm each server (management-query-remote); Varnholt accepts the configuration&apos;s own.</source>
        <translation>La configuración pide confirmar cada servidor (management-query-remote); Varnholt acepta los de la propia configuración.</translation>
    </message>
    <message>
        <source>The configuration asks Varnholt for a proxy (management-query-proxy), which it cannot give; it closes the control channel, which ends the client.</source>
        <translation>La configuración pide a Varnholt un proxy (management-query-proxy), que no puede proporcionar; cierra el canal de control, lo que termina el cliente.</translation>
    </message>
    <message>
        <source>the configuration asks for a proxy</source>
        <translation>la configuración pide un proxy</translation>
    </message>
    <message>
        <source>The configuration keeps its key or certificate outside the client (management-external-key or -cert), which Varnholt cannot serve; it closes the control channel, which ends the client.</source>
        <translation>La configuración guarda su clave o certificado fuera del cliente (management-external-key o -cert), algo que Varnholt no puede atender; cierra el canal de control, lo que termina el cliente.</translation>
    </message>
    <message>
        <source>the configuration keeps its key outside the client</source>
        <translation>la configuración guarda su clave fuera del cliente</translation>
    </message>
    <message>
        <source>The VPN client asks “%1”, which Varnholt cannot answer; it closes the control channel, which ends the client.</source>
        <translation>El cliente VPN pregunta «%1», a lo que Varnholt no puede responder; cierra el canal de control, lo que termina el cliente.</translation>
    </message>
    <message>
        <source>the client asked a question Varnholt cannot answer</source>
        <translation>el cliente hizo una pregunta que Varnholt no puede responder</translation>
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
        <translation>No se pudo escribir la página en %1.</translation>
    </message>
    <message>
        <source>The page could not be printed on %1.</source>
        <translation>No se pudo imprimir la página en la impresora %1.</translation>
    </message>
</context>
<context>
    <name>varnholt::SecretStore</name>
    <message>
        <source>no session bus to reach it by</source>
        <translation>no hay ningún bus de sesión por el que llegar a él</translation>
    </message>
    <message>
        <source>no Secret Service on the session bus</source>
        <translation>no hay ningún Secret Service en el bus de sesión</translation>
    </message>
    <message>
        <source>not stored</source>
        <translation>no se guardó</translation>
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
        <translation>Uso: varnholt [OPCIÓN]
Inicia el cliente openvpn en cada configuración VPN abierta con Conectar &gt; Abrir...
(Ctrl+O) y muestra lo que imprime en la ventana propia de la configuración.

Una opción empieza por - o / y se compara sin distinguir mayúsculas y minúsculas;
cuenta la última indicada. Cualquier otro argumento se ignora.
  --version                   muestra «Varnholt VERSIÓN» y sale; no necesita pantalla
  --help, -h                  muestra esta ayuda y sale; no necesita pantalla
  /tray                       inicia con la ventana principal oculta en el área de notificación
  /Register, /RegServer       añade Varnholt a los menús del escritorio del usuario y sale
  /Unregister, /UnregServer   quita lo que escribió /Register y sale
  /p ARCHIVO                  abre ARCHIVO, imprime la página de su ventana y sale
  /pt ARCHIVO IMPRESORA       como /p, en la impresora llamada IMPRESORA
  /dde, /Embedding, /Automation
                              se aceptan y no piden nada

La página de manual, varnholt(1), da más detalles.
</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInDialog</name>
    <message>
        <source>Remember</source>
        <translation>Recordar</translation>
    </message>
    <message>
        <source>Keep the user name and password for this configuration in the desktop&apos;s secret store, and sign in with them without asking</source>
        <translation>Guardar el nombre de usuario y la contraseña de esta configuración en el almacén de secretos del escritorio e iniciar sesión con ellos sin preguntar</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>Passphrase:</source>
        <translation>Frase de contraseña:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Response:</source>
        <translation>Respuesta:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>The user name is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>El nombre de usuario es demasiado largo para el cliente VPN, que admite como máximo %1 bytes en una línea; no se envió nada.</translation>
    </message>
    <message>
        <source>The password is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>La contraseña es demasiado larga para el cliente VPN, que admite como máximo %1 bytes en una línea; no se envió nada.</translation>
    </message>
    <message>
        <source>The response is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>La respuesta es demasiado larga para el cliente VPN, que admite como máximo %1 bytes en una línea; no se envió nada.</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInSession</name>
    <message>
        <source>the passphrase did not unlock the private key</source>
        <translation>la frase de contraseña no desbloqueó la clave privada</translation>
    </message>
    <message>
        <source>The last answer was refused: %1.</source>
        <translation>Se rechazó la última respuesta: %1.</translation>
    </message>
    <message>
        <source>The VPN server asks you to sign in at this address:</source>
        <translation>El servidor VPN solicita iniciar sesión en esta dirección:</translation>
    </message>
    <message>
        <source>The passphrase of the configuration&apos;s private key:</source>
        <translation>La frase de contraseña de la clave privada de la configuración:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” password:</source>
        <translation>El cliente VPN pide la contraseña «%1»:</translation>
    </message>
    <message>
        <source>The VPN client asks you to confirm “%1”.</source>
        <translation>El cliente VPN solicita confirmar «%1».</translation>
    </message>
    <message>
        <source>The VPN client asks for “%1”:</source>
        <translation>El cliente VPN pide «%1»:</translation>
    </message>
    <message>
        <source>The HTTP proxy asks for your user name and password:</source>
        <translation>El proxy HTTP pide el nombre de usuario y la contraseña:</translation>
    </message>
    <message>
        <source>The VPN server asks for your user name and password:</source>
        <translation>El servidor VPN pide el nombre de usuario y la contraseña:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” user name and password:</source>
        <translation>El cliente VPN pide el nombre de usuario y la contraseña «%1»:</translation>
    </message>
    <message numerus="yes">
        <source>Answer within %n seconds.</source>
        <translation>
            <numerusform>Responda en un plazo de %n segundo.</numerusform>
            <numerusform>Responda en un plazo de %n segundos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::TrayMenu</name>
    <message>
        <source>Show Varnholt</source>
        <translation>Mostrar Varnholt</translation>
    </message>
    <message>
        <source>All Connections...</source>
        <translation>Todas las conexiones...</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation>Iniciar con el escritorio</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Reconnect %1</source>
        <translation>Reconectar %1</translation>
    </message>
    <message>
        <source>Connect %1 when Varnholt starts</source>
        <translation>Conectar %1 al iniciar Varnholt</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <comment>a connection in the icon&apos;s menu: its name, its state</comment>
        <translation>%1 — %2</translation>
    </message>
</context>
</TS>
