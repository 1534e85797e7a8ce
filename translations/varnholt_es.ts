<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Commands</name>
    <message>
        <source>Copy configurations into the list of connections
Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy every configuration of a folder into the list of connections
Import Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the list of connections
Connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import...	Ctrl+I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import &amp;Folder...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the connection again in its window, once it has ended
Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy this configuration into the list of connections
Add to Connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add to Connections</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Import Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurations (*.ovpn *.conf);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtApp</name>
    <message>
        <source>Connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No secret store is at hand: nothing is remembered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The remembered password is forgotten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The secret store did not take the change: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1 from the list? Its copy and its remembered password go with it; the file it was imported from stays.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was added to the list of connections.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>varnholt::CVarnholtView</name>
    <message>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New lines below. Press End to show them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing is not available.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>varnholt::Connection</name>
    <message>
        <source>The connection was started again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionListModel</name>
    <message>
        <source>never connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connected today at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connected yesterday at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connected on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <extracomment>An entry&apos;s second line in the list of connections: its server, then when it was last connected.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionStore</name>
    <message>
        <source>No connection was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One connection was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 connections were imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One file was not imported:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files were not imported:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of connections (%1) cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of connections (%1) is damaged: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of connections (%1) could not be written: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It could not be copied: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It could not be moved into %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no such connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A connection needs a name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another connection is called %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy in %1 could not be removed entirely.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is a link to a file that is missing or that you cannot reach.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It cannot be read: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is a FIFO, not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is larger than 1 MiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is a link to a file that you may not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder for %1 could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a VPN configuration: it names no server (remote).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a VPN configuration that can be read (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), which is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It names the folder %1 (%2), where %3 cannot be copied: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It names %1 (%2), which cannot be copied: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>varnholt::ConnectionsPanel</name>
    <message>
        <source>Search connections (Ctrl+K)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No connections yet.

Choose Import... in the Connect menu (Ctrl+I) to add the configurations your VPN provider gave you: several files or a whole folder at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No connection&apos;s name holds this text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rename	F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;move...	Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect When Varnholt &amp;Starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget the Remembered &amp;Password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>varnholt::FindBar</name>
    <message>
        <source>&amp;Find:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>varnholt::FindController</name>
    <message>
        <source>No matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 matches%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 matches%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>varnholt::TrayMenu</name>
    <message>
        <source>Show Varnholt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Connections...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnect %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect %1 when Varnholt starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <comment>a connection in the icon&apos;s menu: its name, its state</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
