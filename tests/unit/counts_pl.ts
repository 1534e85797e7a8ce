<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A few of the connection's texts in Polish, whose counted words take three forms (1; 2-4,
     22-24, ...; 5-21, 25-31, ...): tst_connectionstate reads a duration through them. -->
<TS version="2.1" language="pl">
<context>
    <name>varnholt::ConnectionState</name>
    <message>
        <source>Connected for %1</source>
        <translation>Połączono: %1</translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>niecała minuta</translation>
    </message>
    <message numerus="yes">
        <source>%Ln min</source>
        <translation>
            <numerusform>%Ln minuta</numerusform>
            <numerusform>%Ln minuty</numerusform>
            <numerusform>%Ln minut</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln h</source>
        <translation>
            <numerusform>%Ln godzina</numerusform>
            <numerusform>%Ln godziny</numerusform>
            <numerusform>%Ln godzin</numerusform>
        </translation>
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
        <source>%1 %2</source>
        <comment>hours, then minutes</comment>
        <translation>%1 i %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>days, then hours</comment>
        <translation>%1 i %2</translation>
    </message>
</context>
</TS>
