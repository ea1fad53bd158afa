<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt">
<context>
    <name>AnteMortemArchive</name>
    <message>
        <source>Os documentos não estão sendo arquivados: o banco de dados não tem a tabela VORTA_PEC.DOCUMENTO_ANTE_MORTEM. Por favor, contacte o Setor de T.I.</source>
        <translation>Los documentos no se están archivando: la base de datos no tiene la tabla VORTA_PEC.DOCUMENTO_ANTE_MORTEM. Por favor, contacte al Sector de T.I.</translation>
    </message>
    <message>
        <source>A inspeção já recebeu um documento deste dia, gerado por %1 em %2 (documento nº %3), e o que ele diz é diferente deste novo documento.</source>
        <translation>La inspección ya recibió un documento de este día, generado por %1 el %2 (documento nº %3), y lo que dice es diferente de este nuevo documento.</translation>
    </message>
    <message>
        <source>O documento não foi arquivado no banco de dados:
%1</source>
        <translation>El documento no fue archivado en la base de datos:
%1</translation>
    </message>
</context>
<context>
    <name>AnteMortemSignature</name>
    <message>
        <source>o arquivo do certificado não pode ser lido (%1)</source>
        <translation>no se puede leer el archivo del certificado (%1)</translation>
    </message>
    <message>
        <source>o arquivo não é um certificado PKCS#12 (%1)</source>
        <translation>el archivo no es un certificado PKCS#12 (%1)</translation>
    </message>
    <message>
        <source>a senha do certificado (PLANT_SIGN_PASSWORD) está errada</source>
        <translation>la contraseña del certificado (PLANT_SIGN_PASSWORD) es incorrecta</translation>
    </message>
    <message>
        <source>o arquivo não tem a chave privada do certificado</source>
        <translation>el archivo no contiene la clave privada del certificado</translation>
    </message>
    <message>
        <source>o certificado só é válido a partir de %1</source>
        <translation>el certificado solo es válido a partir de %1</translation>
    </message>
    <message>
        <source>o certificado venceu em %1</source>
        <translation>el certificado venció el %1</translation>
    </message>
    <message>
        <source>O documento não pode ser assinado com o certificado %1: %2. O documento não foi gerado. Por favor, contacte o Setor de T.I.</source>
        <translation>El documento no puede firmarse con el certificado %1: %2. El documento no se generó. Por favor, contacte al Sector de T.I.</translation>
    </message>
    <message>
        <source>O documento não pode ser assinado: %1. O documento não foi gerado. Por favor, contacte o Setor de T.I.</source>
        <translation>El documento no puede firmarse: %1. El documento no se generó. Por favor, contacte al Sector de T.I.</translation>
    </message>
</context>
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
        <translation type="vanished">&amp;Abortar</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation type="vanished">&amp;Reintente</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation type="vanished">&amp;Pasar por alto</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation type="vanished">&amp;Todo</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation type="vanished">N&amp;o a todo</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation type="vanished">Sí &amp;a todo</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="vanished">&amp;Ayudar</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Finalizado por</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para ejecutar la búsqueda</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>TF_RAnteMortemV3</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <translation>&lt; Todas &gt;</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha de Faena</translation>
    </message>
    <message>
        <source>Ordenar por</source>
        <translation>Ordenar por</translation>
    </message>
    <message>
        <source>Número do Lote</source>
        <translation>Número de Lote</translation>
    </message>
    <message>
        <source>Sequência de Abate</source>
        <translation>Secuencia de Faena</translation>
    </message>
    <message>
        <source>Ocultar Tempo de Viagem</source>
        <translation>Ocultar Tiempo de Viaje</translation>
    </message>
    <message>
        <source>Relatório Ante Mortem</source>
        <translation>Informe Ante Mortem</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del equipo local.</translation>
    </message>
    <message>
        <source>Data inválida! Informe a data no formato dd/mm/aaaa.</source>
        <translation>¡Fecha inválida! Informe la fecha en el formato dd/mm/aaaa.</translation>
    </message>
    <message>
        <source>Nenhuma impressora está configurada neste computador.
O documento foi gravado em:
%1</source>
        <translation>No hay ninguna impresora configurada en este equipo.
El documento se guardó en:
%1</translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation>Página %1</translation>
    </message>
</context>
<context>
    <name>forms::ReportViewer</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>forms::TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Ver los detalles del elemento seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Ver el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>forms::TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>forms::TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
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
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>El archivo informado ya existe. <byte value="xd"/>
¿Desea sobrescribir el archivo existente?</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado con éxito</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>¡Exportación concluida! <byte value="xd"/>
¿Desea ver la planilla?</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Proceso Concluido ::.</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>¡Error al generar el archivo! Por favor verifique si está instalado el programa: Office u OpenOffice.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>No fue posible iniciar Microsoft Excel u OpenOffice.<byte value="xd"/>
¡Verifique si alguno de estos programas está instalado!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>forms::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
</context>
<context>
    <name>forms::TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No se informó la ruta para guardar el archivo. ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>forms::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cierre la pantalla</translation>
    </message>
</context>
<context>
    <name>DatabaseFault</name>
    <message>
        <source>O banco de dados da planta está danificado ou não é um banco de dados da planta.
Por favor, contacte o Setor de T.I.</source>
        <translation>La base de datos de la planta está dañada o no es una base de datos de la planta.
Por favor, contacte al Sector de T.I.</translation>
    </message>
    <message>
        <source>O banco de dados da planta não existe mais: seus arquivos foram removidos ou movidos.
Feche o sistema e contacte o Setor de T.I.</source>
        <translation>La base de datos de la planta ya no existe: sus archivos fueron eliminados o movidos.
Cierre el sistema y contacte al Sector de T.I.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados da planta foi perdida.
Feche o sistema e entre novamente.</source>
        <translation>Se perdió la conexión con la base de datos de la planta.
Cierre el sistema y vuelva a entrar.</translation>
    </message>
</context>
<context>
    <name>lookup</name>
    <message>
        <source>Digite um número para pesquisar em %1.</source>
        <translation>Escriba un número para buscar en %1.</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
</context>
<context>
    <name>lookup::LookupDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
</context>
<context>
    <name>AnteMortemRun</name>
    <message>
        <source>Consultando os lotes do dia...</source>
        <translation>Consultando los lotes del día...</translation>
    </message>
    <message>
        <source>Gerando a página dos lotes...</source>
        <translation>Generando la página de los lotes...</translation>
    </message>
    <message>
        <source>Gerando o verso...</source>
        <translation>Generando el reverso...</translation>
    </message>
    <message>
        <source>Juntando as páginas...</source>
        <translation>Uniendo las páginas...</translation>
    </message>
    <message>
        <source>Por Favor, informe uma data!</source>
        <translation>¡Por favor, informe una fecha!</translation>
    </message>
    <message>
        <source>Não existem dados a serem exibidos para a data informada.</source>
        <translation>No hay datos para mostrar en la fecha informada.</translation>
    </message>
    <message>
        <source>É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. </source>
        <translation>¡Es necesario registrar las DLL PDFSplitMerge.DLL y pdfkit.dll! Por favor, contacte al sector de T.I. </translation>
    </message>
    <message>
        <source>Não existe empresa com o código %1.</source>
        <translation>No existe empresa con el código %1.</translation>
    </message>
</context>
<context>
    <name>FormatSettings</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; no es un valor entero válido</translation>
    </message>
</context>
<context>
    <name>platform::widgets::DateEdit</name>
    <message>
        <source>Hoje</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Limpar</source>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>KnownFolders</name>
    <message>
        <source>Não há pasta para os arquivos temporários: defina TMPDIR ou HOME</source>
        <translation>No hay carpeta para los archivos temporales: defina TMPDIR o HOME</translation>
    </message>
    <message>
        <source>O nome da pasta temporária (TMPDIR) não é um texto válido: %1</source>
        <translation>El nombre de la carpeta temporal (TMPDIR) no es un texto válido: %1</translation>
    </message>
</context>
<context>
    <name>RunFolder</name>
    <message>
        <source>Não foi possível criar uma pasta em %1: %2</source>
        <translation>No fue posible crear una carpeta en %1: %2</translation>
    </message>
</context>
<context>
    <name>AnteMortemHeadless</name>
    <message>
        <source>Não foi possível ler o arquivo %1</source>
        <translation>No fue posible leer el archivo %1</translation>
    </message>
    <message>
        <source>%1 %2 páginas até agora, %3 s, %4 % feito</source>
        <translation>%1 %2 páginas hasta ahora, %3 s, %4 % hecho</translation>
    </message>
</context>
<context>
    <name>CommonRoutines</name>
    <message>
        <source>Não foi possível criar a pasta %1</source>
        <translation>No fue posible crear la carpeta %1</translation>
    </message>
</context>
<context>
    <name>WriteFault</name>
    <message>
        <source>Não foi possível gravar &quot;%1&quot;: %2</source>
        <translation>no se pudo escribir &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>é uma pasta</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>não é um arquivo comum</source>
        <translation>no es un archivo común</translation>
    </message>
    <message>
        <source>falta o nome do arquivo</source>
        <translation>falta el nombre del archivo</translation>
    </message>
</context>
</TS>
