<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="pt">
<context>
    <name>forms::TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Voir</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
