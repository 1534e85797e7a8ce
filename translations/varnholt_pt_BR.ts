<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Commands</name>
    <message>
        <source>Copy configurations into the list of connections
Import</source>
        <translation>Copiar configurações para a lista de conexões
Importar</translation>
    </message>
    <message>
        <source>Copy every configuration of a folder into the list of connections
Import Folder</source>
        <translation>Copiar todas as configurações de uma pasta para a lista de conexões
Importar pasta</translation>
    </message>
    <message>
        <source>Show or hide the list of connections
Connections</source>
        <translation>Mostrar ou ocultar a lista de conexões
Conexões</translation>
    </message>
    <message>
        <source>&amp;Connections</source>
        <translation>&amp;Conexões</translation>
    </message>
    <message>
        <source>&amp;Import...	Ctrl+I</source>
        <translation>&amp;Importar...	Ctrl+I</translation>
    </message>
    <message>
        <source>Import &amp;Folder...</source>
        <translation>Importar &amp;pasta...</translation>
    </message>
    <message>
        <source>Start the connection again in its window, once it has ended
Connect</source>
        <translation>Iniciar a conexão de novo em sua janela, depois que ela terminar
Conectar</translation>
    </message>
    <message>
        <source>Copy this configuration into the list of connections
Add to Connections</source>
        <translation>Copiar esta configuração para a lista de conexões
Adicionar às conexões</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>Co&amp;nectar</translation>
    </message>
    <message>
        <source>&amp;Add to Connections</source>
        <translation>A&amp;dicionar às conexões</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Criar um novo documento
Novo</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Abrir um documento existente
Abrir</translation>
    </message>
    <message>
        <source>Close the active document
Close</source>
        <translation>Fechar o documento ativo
Fechar</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Salvar o documento ativo
Salvar</translation>
    </message>
    <message>
        <source>Restart the active connection at once, keeping its client
Reconnect</source>
        <translation>Reiniciar a conexão ativa imediatamente, mantendo seu cliente
Reconectar</translation>
    </message>
    <message>
        <source>Connect this configuration whenever Varnholt starts
Connect When Varnholt Starts</source>
        <translation>Conectar esta configuração sempre que o Varnholt iniciar
Conectar ao iniciar o Varnholt</translation>
    </message>
    <message>
        <source>Change the printer and printing options
Print Setup</source>
        <translation>Alterar a impressora e as opções de impressão
Configurar impressão</translation>
    </message>
    <message>
        <source>Print the active document
Print</source>
        <translation>Imprimir o documento ativo
Imprimir</translation>
    </message>
    <message>
        <source>Display full pages
Print Preview</source>
        <translation>Exibir as páginas inteiras
Visualizar impressão</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Copiar a seleção e colocá-la na área de transferência
Copiar</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Recortar a seleção e colocá-la na área de transferência
Recortar</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Inserir o conteúdo da área de transferência
Colar</translation>
    </message>
    <message>
        <source>Select every message the connection keeps
Select All</source>
        <translation>Selecionar todas as mensagens que a conexão guarda
Selecionar tudo</translation>
    </message>
    <message>
        <source>Find a text in the messages
Find</source>
        <translation>Localizar um texto nas mensagens
Localizar</translation>
    </message>
    <message>
        <source>Find the next match
Find Next</source>
        <translation>Localizar a próxima ocorrência
Localizar próxima</translation>
    </message>
    <message>
        <source>Find the previous match
Find Previous</source>
        <translation>Localizar a ocorrência anterior
Localizar anterior</translation>
    </message>
    <message>
        <source>Open another window for the active document
New Window</source>
        <translation>Abrir outra janela para o documento ativo
Nova janela</translation>
    </message>
    <message>
        <source>Arrange icons at the bottom of the window
Arrange Icons</source>
        <translation>Organizar os ícones na parte inferior da janela
Organizar ícones</translation>
    </message>
    <message>
        <source>Arrange windows so they overlap
Cascade Windows</source>
        <translation>Organizar as janelas sobrepostas
Janelas em cascata</translation>
    </message>
    <message>
        <source>Arrange windows as non-overlapping tiles
Tile Windows</source>
        <translation>Organizar as janelas lado a lado, sem sobreposição
Janelas lado a lado</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Exibir informações do programa, número da versão e direitos autorais
Sobre</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Sair do aplicativo; pede para salvar os documentos
Sair</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>MAIÚS</translation>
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
        <translation>Mostrar ou ocultar a barra de ferramentas
Barra de ferramentas</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Mostrar ou ocultar a barra de status
Barra de status</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>E&amp;xibir</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Barra de ferramentas</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Barra de &amp;status</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>&amp;About Varnholt...</source>
        <translation>&amp;Sobre o Varnholt...</translation>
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
        <translation>C&amp;onfigurar impressão...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fechar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;Reconnect</source>
        <translation>&amp;Reconectar</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Conectar ao iniciar o &amp;Varnholt</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>Impri&amp;mir...	Ctrl+P</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Visuali&amp;zar impressão</translation>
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
        <translation>Selecionar &amp;tudo	Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Find...	Ctrl+F</source>
        <translation>&amp;Localizar...	Ctrl+F</translation>
    </message>
    <message>
        <source>Find &amp;Next	F3</source>
        <translation>Localizar &amp;próxima	F3</translation>
    </message>
    <message>
        <source>Find &amp;Previous	Shift+F3</source>
        <translation>Localizar &amp;anterior	Shift+F3</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Janela</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Nova janela</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Cascata</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Lado a lado</translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation>&amp;Organizar ícones</translation>
    </message>
    <message>
        <source>About Varnholt</source>
        <translation>Sobre o Varnholt</translation>
    </message>
    <message>
        <source>Varnholt Version %1</source>
        <translation>Varnholt versão %1</translation>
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
        <translation>Importar pasta</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Configurations (*.ovpn *.conf);;All Files (*)</source>
        <translation>Configurações (*.ovpn *.conf);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Salvar como</translation>
    </message>
    <message>
        <source>Log Files (*.log);;All Files (*)</source>
        <translation>Arquivos de log (*.log);;Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Configurar impressão</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Visualizar impressão</translation>
    </message>
</context>
<context>
    <name>varnholt::CMainFrame</name>
    <message>
        <source>Morvane VPN Management Window</source>
        <translation>Janela de gerenciamento do Morvane VPN</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtApp</name>
    <message>
        <source>Connections</source>
        <translation>Conexões</translation>
    </message>
    <message>
        <source>No secret store is at hand: nothing is remembered.</source>
        <translation>Não há nenhum armazenamento de segredos disponível: nada é lembrado.</translation>
    </message>
    <message>
        <source>The remembered password is forgotten.</source>
        <translation>A senha lembrada foi esquecida.</translation>
    </message>
    <message>
        <source>The secret store did not take the change: %1.</source>
        <translation>O armazenamento de segredos não aceitou a alteração: %1.</translation>
    </message>
    <message>
        <source>Remove Connection</source>
        <translation>Remover conexão</translation>
    </message>
    <message>
        <source>Remove %1 from the list? Its copy and its remembered password go with it; the file it was imported from stays.</source>
        <translation>Remover %1 da lista? A cópia e a senha lembrada também serão removidas; o arquivo de origem da importação permanece.</translation>
    </message>
    <message>
        <source>%1 was added to the list of connections.</source>
        <translation>%1 agora está na lista de conexões.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is not a regular file. Settings are kept until Varnholt ends.</source>
        <translation>O arquivo de preferências %1 não foi lido: não é um arquivo comum. As preferências são mantidas até o Varnholt ser encerrado.</translation>
    </message>
    <message>
        <source>The settings file %1 was not read: it is larger than %2 KiB. Settings are kept until Varnholt ends.</source>
        <translation>O arquivo de preferências %1 não foi lido: é maior que %2 KiB. As preferências são mantidas até o Varnholt ser encerrado.</translation>
    </message>
    <message>
        <source>could not write %1</source>
        <translation>não foi possível gravar %1</translation>
    </message>
    <message>
        <source>Nothing was opened to print.</source>
        <translation>Nada foi aberto para imprimir.</translation>
    </message>
    <message>
        <source>%1 is gone: not connected.</source>
        <translation>%1 não existe mais: não foi conectado.</translation>
    </message>
    <message numerus="yes">
        <source>%1 are gone: not connected.</source>
        <translation>
            <numerusform>%1 não existe mais: não foi conectado.</numerusform>
            <numerusform>%1 não existem mais: não foram conectados.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtDoc</name>
    <message>
        <source>asked by the user</source>
        <translation>a pedido do usuário</translation>
    </message>
    <message>
        <source>The log was not saved: %1 is the configuration file itself.</source>
        <translation>O log não foi salvo: %1 é o próprio arquivo de configuração.</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2.</source>
        <translation>Não foi possível salvar o log em %1: %2.</translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtView</name>
    <message>
        <source>Messages</source>
        <translation>Mensagens</translation>
    </message>
    <message>
        <source>New lines below. Press End to show them.</source>
        <translation>Há linhas novas abaixo. Pressione End para exibi-las.</translation>
    </message>
    <message>
        <source>Printing is not available.</source>
        <translation>A impressão não está disponível.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClassesRegistry</name>
    <message>
        <source>%1 was not read: it is not a regular file.</source>
        <translation>%1 não foi lido: não é um arquivo comum.</translation>
    </message>
    <message>
        <source>%1 was not read: it is larger than %2 KiB.</source>
        <translation>%1 não foi lido: é maior que %2 KiB.</translation>
    </message>
</context>
<context>
    <name>varnholt::ClientProcess</name>
    <message>
        <source>The VPN client&apos;s output could not be read: %1.</source>
        <translation>Não foi possível ler a saída do cliente VPN: %1.</translation>
    </message>
    <message>
        <source>the folder “%1” does not exist</source>
        <translation>a pasta “%1” não existe</translation>
    </message>
    <message>
        <source>no such program</source>
        <translation>programa não encontrado</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permissão negada</translation>
    </message>
    <message>
        <source>Could not start “%1”: %2.</source>
        <translation>Não foi possível iniciar “%1”: %2.</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>código de saída %1</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>sinal %1</translation>
    </message>
    <message>
        <source>signal SIG%1: %2</source>
        <translation>sinal SIG%1: %2</translation>
    </message>
    <message>
        <source>The VPN client has ended (%1).</source>
        <translation>O cliente VPN foi encerrado (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::Connection</name>
    <message>
        <source>The connection was started again.</source>
        <translation>A conexão foi iniciada de novo.</translation>
    </message>
    <message>
        <source>No run command is registered for VPN configurations (OpenVPNFile\shell\run in classes.conf).</source>
        <translation>Nenhum comando de execução está registrado para configurações VPN (OpenVPNFile\shell\run em classes.conf).</translation>
    </message>
    <message>
        <source>The registered run command contains a NUL byte.</source>
        <translation>O comando de execução registrado contém um byte NUL.</translation>
    </message>
    <message>
        <source>The registered run command is longer than %1 bytes.</source>
        <translation>O comando de execução registrado tem mais de %1 bytes.</translation>
    </message>
    <message>
        <source>The command line for %1 would be longer than %2 bytes.</source>
        <translation>A linha de comando para %1 teria mais de %2 bytes.</translation>
    </message>
    <message>
        <source>Could not start the VPN client: the registered run command is empty.</source>
        <translation>Não foi possível iniciar o cliente VPN: o comando de execução registrado está vazio.</translation>
    </message>
    <message>
        <source>The run command does not pass the configuration with --config; the client runs without Varnholt&apos;s control channel.</source>
        <translation>O comando de execução não passa a configuração com --config; o cliente é executado sem o canal de controle do Varnholt.</translation>
    </message>
    <message>
        <source>%1 The client runs without it.</source>
        <comment>after why the control channel did not open</comment>
        <translation>%1 O cliente é executado sem ele.</translation>
    </message>
    <message numerus="yes">
        <source>The VPN client has not opened Varnholt&apos;s control channel in %n seconds. Until it does, Varnholt cannot tell how the connection is doing, answer what the client asks to sign in, or ask it to stop through the channel (closing the window still ends it). The client may be waiting for something else, such as a question on a terminal, or it may not be the openvpn client; its messages here may tell.</source>
        <translation>
            <numerusform>O cliente VPN não abriu o canal de controle do Varnholt em %n segundo. Enquanto não abrir, o Varnholt não consegue saber como está a conexão, responder ao que o cliente pergunta para fazer login nem pedir que ele pare pelo canal (fechar a janela ainda o encerra). O cliente pode estar esperando outra coisa, como uma pergunta em um terminal, ou pode não ser o cliente openvpn; as mensagens dele aqui podem dizer.</numerusform>
            <numerusform>O cliente VPN não abriu o canal de controle do Varnholt em %n segundos. Enquanto não abrir, o Varnholt não consegue saber como está a conexão, responder ao que o cliente pergunta para fazer login nem pedir que ele pare pelo canal (fechar a janela ainda o encerra). O cliente pode estar esperando outra coisa, como uma pergunta em um terminal, ou pode não ser o cliente openvpn; as mensagens dele aqui podem dizer.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, but the client has not opened its control channel: its state is not known</source>
        <translation>%1, mas o cliente não abriu seu canal de controle: o estado dele é desconhecido</translation>
    </message>
    <message>
        <source>The VPN client was stopped.</source>
        <translation>O cliente VPN foi parado.</translation>
    </message>
    <message>
        <source>Varnholt told the VPN client to reconnect (%1).</source>
        <translation>O Varnholt pediu ao cliente VPN que se reconectasse (%1).</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionList</name>
    <message>
        <source>after sleep</source>
        <translation>após a suspensão</translation>
    </message>
    <message>
        <source>the network changed</source>
        <translation>a rede mudou</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionListModel</name>
    <message>
        <source>never connected</source>
        <translation>nunca conectado</translation>
    </message>
    <message>
        <source>connected today at %1</source>
        <translation>conectado hoje às %1</translation>
    </message>
    <message>
        <source>connected yesterday at %1</source>
        <translation>conectado ontem às %1</translation>
    </message>
    <message>
        <source>connected on %1</source>
        <translation>conectado em %1</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 não foi encontrado</translation>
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
        <translation>A conexão VPN está estabelecida.</translation>
    </message>
    <message>
        <source>The VPN connection is up, with the address %1.</source>
        <translation>A conexão VPN está estabelecida, com o endereço %1.</translation>
    </message>
    <message>
        <source>%1 connected</source>
        <translation>%1 se conectou</translation>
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
        <translation>%1 perdeu a conexão</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 falhou</translation>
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
        <translation>aguardando a rede</translation>
    </message>
    <message>
        <source>the client closed its control channel</source>
        <translation>o cliente fechou seu canal de controle</translation>
    </message>
    <message>
        <source>closed by the user</source>
        <translation>fechado pelo usuário</translation>
    </message>
    <message>
        <source>sign-in refused</source>
        <translation>autenticação recusada</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>the client&apos;s last word, then how it ended</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>ended by the client (%1)</source>
        <translation>encerrado pelo cliente (%1)</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Conectando</translation>
    </message>
    <message>
        <source>Signing in</source>
        <translation>Autenticando</translation>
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
        <translation>Falhou</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Em execução</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Encerrado</translation>
    </message>
    <message>
        <source>Connecting since %1</source>
        <translation>Conectando desde as %1</translation>
    </message>
    <message>
        <source>Signing in since %1</source>
        <translation>Autenticando desde as %1</translation>
    </message>
    <message>
        <source>Connected since %1</source>
        <translation>Conectado desde as %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1</source>
        <translation>Reconectando desde as %1</translation>
    </message>
    <message>
        <source>Reconnecting since %1 (%2)</source>
        <translation>Reconectando desde as %1 (%2)</translation>
    </message>
    <message>
        <source>Running since %1</source>
        <translation>Em execução desde as %1</translation>
    </message>
    <message>
        <source>%1, the computer is going to sleep</source>
        <translation>%1, o computador vai entrar em suspensão</translation>
    </message>
    <message>
        <source>Disconnected: %1</source>
        <translation>Desconectado: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Falhou: %1</translation>
    </message>
    <message>
        <source>Ended: %1</source>
        <translation>Encerrado: %1</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>menos de um minuto</translation>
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
        <translation>Conectando há %1</translation>
    </message>
    <message>
        <source>Signing in for %1</source>
        <translation>Autenticando há %1</translation>
    </message>
    <message>
        <source>Connected for %1</source>
        <translation>Conectado há %1</translation>
    </message>
    <message>
        <source>Reconnecting for %1</source>
        <translation>Reconectando há %1</translation>
    </message>
    <message>
        <source>Reconnecting for %1 (%2)</source>
        <translation>Reconectando há %1 (%2)</translation>
    </message>
    <message>
        <source>Running for %1</source>
        <translation>Em execução há %1</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>a state, then how DNS was set</comment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>address %1</source>
        <translation>endereço %1</translation>
    </message>
    <message>
        <source>server %1</source>
        <translation>servidor %1</translation>
    </message>
    <message>
        <source>in %1 (%2/s)</source>
        <translation>recebidos %1 (%2/s)</translation>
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
        <translation>Nenhuma conexão foi importada.</translation>
    </message>
    <message>
        <source>One connection was imported.</source>
        <translation>Uma conexão foi importada.</translation>
    </message>
    <message>
        <source>%1 connections were imported.</source>
        <translation>%1 conexões foram importadas.</translation>
    </message>
    <message>
        <source>One file was not imported:</source>
        <translation>Um arquivo não foi importado:</translation>
    </message>
    <message>
        <source>%1 files were not imported:</source>
        <translation>%1 arquivos não foram importados:</translation>
    </message>
    <message>
        <source>The list of connections (%1) cannot be read.</source>
        <translation>Não é possível ler a lista de conexões (%1).</translation>
    </message>
    <message>
        <source>The list of connections (%1) is damaged: %2.</source>
        <translation>A lista de conexões (%1) está danificada: %2.</translation>
    </message>
    <message>
        <source>The list of connections (%1) could not be written: %2.</source>
        <translation>Não foi possível gravar a lista de conexões (%1): %2.</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Não foi possível criar a pasta %1.</translation>
    </message>
    <message>
        <source>It could not be copied: %1.</source>
        <translation>Não foi possível copiá-lo: %1.</translation>
    </message>
    <message>
        <source>It could not be moved into %1.</source>
        <translation>Não foi possível movê-lo para %1.</translation>
    </message>
    <message>
        <source>There is no such connection.</source>
        <translation>Essa conexão não existe.</translation>
    </message>
    <message>
        <source>A connection needs a name.</source>
        <translation>Uma conexão precisa de um nome.</translation>
    </message>
    <message>
        <source>Another connection is called %1.</source>
        <translation>Já existe outra conexão chamada %1.</translation>
    </message>
    <message>
        <source>The copy in %1 could not be removed entirely.</source>
        <translation>Não foi possível remover completamente a cópia em %1.</translation>
    </message>
    <message>
        <source>It is a link to a file that is missing or that you cannot reach.</source>
        <translation>É um link para um arquivo que não existe ou que você não pode acessar.</translation>
    </message>
    <message>
        <source>It is missing.</source>
        <translation>Não existe.</translation>
    </message>
    <message>
        <source>It cannot be read: %1.</source>
        <translation>Não é possível lê-lo: %1.</translation>
    </message>
    <message>
        <source>It is a FIFO, not a file.</source>
        <translation>É um FIFO, não um arquivo.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>É um dispositivo, não um arquivo.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>É uma pasta, não um arquivo.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Não é um arquivo comum.</translation>
    </message>
    <message>
        <source>It is larger than 1 MiB.</source>
        <translation>É maior que 1 MiB.</translation>
    </message>
    <message>
        <source>It is a link to a file that you may not read.</source>
        <translation>É um link para um arquivo que você não tem permissão para ler.</translation>
    </message>
    <message>
        <source>The folder for %1 could not be made.</source>
        <translation>Não foi possível criar a pasta para %1.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>Não foi possível gravar %1: %2.</translation>
    </message>
    <message>
        <source>It is not a VPN configuration: it names no server (remote).</source>
        <translation>Não é uma configuração VPN: não indica nenhum servidor (remote).</translation>
    </message>
    <message>
        <source>It is not a VPN configuration that can be read (%1).</source>
        <translation>Não é uma configuração VPN legível (%1).</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), which is missing.</source>
        <translation>Indica a pasta %1 (%2), que não existe.</translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), where %3 cannot be copied: %4</source>
        <translation>Indica a pasta %1 (%2), na qual %3 não pode ser copiado: %4</translation>
    </message>
    <message>
        <source>It names %1 (%2), which cannot be copied: %3</source>
        <translation>Indica %1 (%2), que não pode ser copiado: %3</translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionsPanel</name>
    <message>
        <source>Search connections (Ctrl+K)</source>
        <translation>Pesquisar conexões (Ctrl+K)</translation>
    </message>
    <message>
        <source>No connections yet.

Choose Import... in the Connect menu (Ctrl+I) to add the configurations your VPN provider gave you: several files or a whole folder at once.</source>
        <translation>Ainda não há conexões.

Escolha Importar... no menu Conectar (Ctrl+I) para adicionar as configurações que seu provedor de VPN forneceu: vários arquivos ou uma pasta inteira de uma vez.</translation>
    </message>
    <message>
        <source>No connection&apos;s name holds this text.</source>
        <translation>Nenhum nome de conexão contém este texto.</translation>
    </message>
    <message>
        <source>&amp;Rename	F2</source>
        <translation>&amp;Renomear	F2</translation>
    </message>
    <message>
        <source>Re&amp;move...	Delete</source>
        <translation>Re&amp;mover...	Delete</translation>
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
        <translation>Mostrar na &amp;pasta</translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation>Conectar ao iniciar o &amp;Varnholt</translation>
    </message>
    <message>
        <source>Forget the Remembered &amp;Password</source>
        <translation>Esquecer a &amp;senha lembrada</translation>
    </message>
</context>
<context>
    <name>varnholt::DesktopIntegration</name>
    <message>
        <source>%1 asks you to sign in</source>
        <translation>%1 pede que você faça login</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>Não foi possível gravar %1.</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>Não foi possível remover %1.</translation>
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
        <translation>&amp;Localizar:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Ocorrência anterior</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Próxima ocorrência</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>Fechar a barra de localização</translation>
    </message>
</context>
<context>
    <name>varnholt::FindController</name>
    <message>
        <source>No matches</source>
        <translation>Nenhuma ocorrência</translation>
    </message>
    <message>
        <source>No matches…</source>
        <comment>the search goes on</comment>
        <translation>Nenhuma ocorrência…</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches</source>
        <translation>
            <numerusform>%1 de %n ocorrência</numerusform>
            <numerusform>%1 de %n ocorrências</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%1 de %n ocorrência…</numerusform>
            <numerusform>%1 de %n ocorrências…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches</source>
        <translation>
            <numerusform>%n ocorrência</numerusform>
            <numerusform>%n ocorrências</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n matches…</source>
        <comment>the search goes on</comment>
        <translation>
            <numerusform>%n ocorrência…</numerusform>
            <numerusform>%n ocorrências…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::HelperReport</name>
    <message>
        <source>No polkit authentication agent is running, so the administrator&apos;s password cannot be asked for.</source>
        <translation>Nenhum agente de autenticação do polkit está em execução, então a senha do administrador não pode ser solicitada.</translation>
    </message>
    <message>
        <source>polkit did not allow the VPN helper to start: an administrator&apos;s password is needed, or membership of the group varnholt.</source>
        <translation>O polkit não permitiu iniciar o auxiliar de VPN: é necessária a senha de um administrador ou ser membro do grupo varnholt.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementChannel</name>
    <message>
        <source>The control channel has no folder of the user&apos;s own: XDG_RUNTIME_DIR is not set to one, and %1, used in its place, belongs to another user or may be entered by others. Set XDG_RUNTIME_DIR to a folder that only you may enter (mode 0700), as a desktop login does.</source>
        <translation>O canal de controle não tem uma pasta própria do usuário: XDG_RUNTIME_DIR não aponta para uma, e %1, usada no lugar, pertence a outro usuário ou pode ser acessada por outros. Defina XDG_RUNTIME_DIR como uma pasta que só você possa acessar (modo 0700), como faz um login na área de trabalho.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 could not be made: %2.</source>
        <translation>Não foi possível criar a pasta %1 do canal de controle: %2.</translation>
    </message>
    <message>
        <source>The control channel&apos;s folder %1 is not a folder of the user&apos;s own.</source>
        <translation>A pasta %1 do canal de controle não é uma pasta própria do usuário.</translation>
    </message>
    <message>
        <source>The control channel cannot be opened: its socket %1 would be longer than the %2 bytes a socket&apos;s name may have. Set XDG_RUNTIME_DIR to a folder with a shorter path.</source>
        <translation>Não é possível abrir o canal de controle: o socket %1 teria mais do que os %2 bytes que o nome de um socket pode ter. Defina XDG_RUNTIME_DIR como uma pasta com um caminho mais curto.</translation>
    </message>
    <message>
        <source>The control channel could not be opened: %1.</source>
        <translation>Não foi possível abrir o canal de controle: %1.</translation>
    </message>
</context>
<context>
    <name>varnholt::ManagementSession</name>
    <message>
        <source>The VPN client refused “%1”: %2</source>
        <translation>O cliente VPN recusou “%1”: %2</translation>
    </message>
    <message>
        <source>The configuration&apos;s own “management” line asks for a password on the control channel; Varnholt sends none and closes the channel, which ends the client.</source>
        <translation>A própria linha “management” da configuração pede uma senha no canal de controle; o Varnholt não envia nenhuma e fecha o canal, o que encerra o cliente.</translation>
    </message>
    <message>
        <source>the configuration asks for a password for the control channel</source>
        <translation>a configuração pede uma senha para o canal de controle</translation>
    </message>
    <message>
        <source>The configuration asks to confirm each server (management-query-remote); Varnholt accepts the configuration&apos;s own.</source>
        <translation>A configuração pede para confirmar cada servidor (management-query-remote); o Varnholt aceita os da própria configuração.</translation>
    </message>
    <message>
        <source>The configuration asks Varnholt for a proxy (management-query-proxy), which it cannot give; it closes the control channel, which ends the client.</source>
        <translation>A configuração pede ao Varnholt um proxy (management-query-proxy), que ele não pode fornecer; ele fecha o canal de controle, o que encerra o cliente.</translation>
    </message>
    <message>
        <source>the configuration asks for a proxy</source>
        <translation>a configuração pede um proxy</translation>
    </message>
    <message>
        <source>The configuration keeps its key or certificate outside the client (management-external-key or -cert), which Varnholt cannot serve; it closes the control channel, which ends the client.</source>
        <translation>A configuração mantém sua chave ou certificado fora do cliente (management-external-key ou -cert), o que o Varnholt não pode atender; ele fecha o canal de controle, o que encerra o cliente.</translation>
    </message>
    <message>
        <source>the configuration keeps its key outside the client</source>
        <translation>a configuração mantém sua chave fora do cliente</translation>
    </message>
    <message>
        <source>The VPN client asks “%1”, which Varnholt cannot answer; it closes the control channel, which ends the client.</source>
        <translation>O cliente VPN pergunta “%1”, o que o Varnholt não pode responder; ele fecha o canal de controle, o que encerra o cliente.</translation>
    </message>
    <message>
        <source>the client asked a question Varnholt cannot answer</source>
        <translation>o cliente fez uma pergunta que o Varnholt não pode responder</translation>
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
        <translation>Não foi possível gravar a página em %1.</translation>
    </message>
    <message>
        <source>The page could not be printed on %1.</source>
        <translation>Não foi possível imprimir a página na impressora %1.</translation>
    </message>
</context>
<context>
    <name>varnholt::SecretStore</name>
    <message>
        <source>no session bus to reach it by</source>
        <translation>não há barramento de sessão para alcançá-lo</translation>
    </message>
    <message>
        <source>no Secret Service on the session bus</source>
        <translation>nenhum Secret Service no barramento de sessão</translation>
    </message>
    <message>
        <source>not stored</source>
        <translation>não foi armazenado</translation>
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
        <translation>Uso: varnholt [OPÇÃO]
Inicia o cliente openvpn em cada configuração VPN aberta com Conectar &gt; Abrir...
(Ctrl+O) e mostra o que ele imprime na janela própria da configuração.

Uma opção começa com - ou / e é comparada sem diferenciar maiúsculas e minúsculas;
vale a última informada. Qualquer outro argumento é ignorado.
  --version                   exibe “Varnholt VERSÃO” e sai; não precisa de tela
  --help, -h                  exibe esta ajuda e sai; não precisa de tela
  /tray                       inicia com a janela principal oculta na área de notificação
  /Register, /RegServer       adiciona o Varnholt aos menus da área de trabalho para você e sai
  /Unregister, /UnregServer   remove o que /Register gravou e sai
  /p ARQUIVO                  abre ARQUIVO, imprime a página da sua janela e sai
  /pt ARQUIVO IMPRESSORA      como /p, na impressora chamada IMPRESSORA
  /dde, /Embedding, /Automation
                              são aceitas e não pedem nada

A página de manual, varnholt(1), traz mais informações.
</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInDialog</name>
    <message>
        <source>Remember</source>
        <translation>Lembrar</translation>
    </message>
    <message>
        <source>Keep the user name and password for this configuration in the desktop&apos;s secret store, and sign in with them without asking</source>
        <translation>Guardar o nome de usuário e a senha desta configuração no armazenamento de segredos da área de trabalho e fazer login com eles sem perguntar</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nome de usuário:</translation>
    </message>
    <message>
        <source>Passphrase:</source>
        <translation>Frase secreta:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Senha:</translation>
    </message>
    <message>
        <source>Response:</source>
        <translation>Resposta:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>The user name is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>O nome de usuário é longo demais para o cliente VPN, que aceita no máximo %1 bytes em uma linha; nada foi enviado.</translation>
    </message>
    <message>
        <source>The password is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>A senha é longa demais para o cliente VPN, que aceita no máximo %1 bytes em uma linha; nada foi enviado.</translation>
    </message>
    <message>
        <source>The response is too long for the VPN client, which takes at most %1 bytes on one line; nothing was sent.</source>
        <translation>A resposta é longa demais para o cliente VPN, que aceita no máximo %1 bytes em uma linha; nada foi enviado.</translation>
    </message>
</context>
<context>
    <name>varnholt::SignInSession</name>
    <message>
        <source>the passphrase did not unlock the private key</source>
        <translation>a frase secreta não desbloqueou a chave privada</translation>
    </message>
    <message>
        <source>The last answer was refused: %1.</source>
        <translation>A última resposta foi recusada: %1.</translation>
    </message>
    <message>
        <source>The VPN server asks you to sign in at this address:</source>
        <translation>O servidor VPN pede que você faça login neste endereço:</translation>
    </message>
    <message>
        <source>The passphrase of the configuration&apos;s private key:</source>
        <translation>A frase secreta da chave privada da configuração:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” password:</source>
        <translation>O cliente VPN pede a senha “%1”:</translation>
    </message>
    <message>
        <source>The VPN client asks you to confirm “%1”.</source>
        <translation>O cliente VPN pede que você confirme “%1”.</translation>
    </message>
    <message>
        <source>The VPN client asks for “%1”:</source>
        <translation>O cliente VPN pede “%1”:</translation>
    </message>
    <message>
        <source>The HTTP proxy asks for your user name and password:</source>
        <translation>O proxy HTTP pede seu nome de usuário e senha:</translation>
    </message>
    <message>
        <source>The VPN server asks for your user name and password:</source>
        <translation>O servidor VPN pede seu nome de usuário e senha:</translation>
    </message>
    <message>
        <source>The VPN client asks for the “%1” user name and password:</source>
        <translation>O cliente VPN pede o nome de usuário e a senha “%1”:</translation>
    </message>
    <message numerus="yes">
        <source>Answer within %n seconds.</source>
        <translation>
            <numerusform>Responda em até %n segundo.</numerusform>
            <numerusform>Responda em até %n segundos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnholt::TrayMenu</name>
    <message>
        <source>Show Varnholt</source>
        <translation>Mostrar o Varnholt</translation>
    </message>
    <message>
        <source>All Connections...</source>
        <translation>Todas as conexões...</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notificações</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation>Iniciar com a área de trabalho</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Reconnect %1</source>
        <translation>Reconectar %1</translation>
    </message>
    <message>
        <source>Connect %1 when Varnholt starts</source>
        <translation>Conectar %1 ao iniciar o Varnholt</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <comment>a connection in the icon&apos;s menu: its name, its state</comment>
        <translation>%1 — %2</translation>
    </message>
</context>
</TS>
