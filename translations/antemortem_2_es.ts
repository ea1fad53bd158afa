<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt">
<context>
    <name>MessageDlg</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abortar</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Reintente</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Pasar por alto</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Todo</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o a todo</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Sí &amp;a todo</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ayudar</translation>
    </message>
</context>
<context>
    <name>forms::TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Reporte</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envia</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Vea el informe en video</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
</context>
</TS>
