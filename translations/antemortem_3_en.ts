<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt">
<context>
    <name>AnteMortemArchive</name>
    <message>
        <source>Os documentos não estão sendo arquivados: o banco de dados não tem a tabela VORTA_PEC.DOCUMENTO_ANTE_MORTEM. Por favor, contacte o Setor de T.I.</source>
        <translation>Documents are not being archived: the database has no table VORTA_PEC.DOCUMENTO_ANTE_MORTEM. Please contact the IT department.</translation>
    </message>
    <message>
        <source>A inspeção já recebeu um documento deste dia, gerado por %1 em %2 (documento nº %3), e o que ele diz é diferente deste novo documento.</source>
        <translation>The inspection has already received a document for this day, made by %1 on %2 (document no. %3), and what it says differs from this new document.</translation>
    </message>
    <message>
        <source>O documento não foi arquivado no banco de dados:
%1</source>
        <translation>The document was not archived in the database:
%1</translation>
    </message>
</context>
<context>
    <name>AnteMortemSignature</name>
    <message>
        <source>o arquivo do certificado não pode ser lido (%1)</source>
        <translation>the certificate's file cannot be read (%1)</translation>
    </message>
    <message>
        <source>o arquivo não é um certificado PKCS#12 (%1)</source>
        <translation>the file is not a PKCS#12 certificate (%1)</translation>
    </message>
    <message>
        <source>a senha do certificado (PLANT_SIGN_PASSWORD) está errada</source>
        <translation>the certificate's password (PLANT_SIGN_PASSWORD) is wrong</translation>
    </message>
    <message>
        <source>o arquivo não tem a chave privada do certificado</source>
        <translation>the file does not hold the certificate's private key</translation>
    </message>
    <message>
        <source>o certificado só é válido a partir de %1</source>
        <translation>the certificate is only valid from %1</translation>
    </message>
    <message>
        <source>o certificado venceu em %1</source>
        <translation>the certificate expired on %1</translation>
    </message>
    <message>
        <source>O documento não pode ser assinado com o certificado %1: %2. O documento não foi gerado. Por favor, contacte o Setor de T.I.</source>
        <translation>The document cannot be signed with the certificate %1: %2. The document was not made. Please contact the IT department.</translation>
    </message>
    <message>
        <source>O documento não pode ser assinado: %1. O documento não foi gerado. Por favor, contacte o Setor de T.I.</source>
        <translation>The document cannot be signed: %1. The document was not made. Please contact the IT department.</translation>
    </message>
</context>
<context>
    <name>MessageDlg</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation type="vanished">&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation type="vanished">&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation type="vanished">&amp;Ignore</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation type="vanished">&amp;All</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation type="vanished">N&amp;o to All</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation type="vanished">Yes to &amp;All</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="vanished">&amp;Help</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical details</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches anywhere in the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the start of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Error in the filter!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starting</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starting</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>TF_RAnteMortemV3</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <translation>&lt; All &gt;</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Ordenar por</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>Número do Lote</source>
        <translation>Lot Number</translation>
    </message>
    <message>
        <source>Sequência de Abate</source>
        <translation>Slaughter Sequence</translation>
    </message>
    <message>
        <source>Ocultar Tempo de Viagem</source>
        <translation>Hide Travel Time</translation>
    </message>
    <message>
        <source>Relatório Ante Mortem</source>
        <translation>Ante-Mortem Report</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date/time is very different from this computer&apos;s.</translation>
    </message>
    <message>
        <source>Data inválida! Informe a data no formato dd/mm/aaaa.</source>
        <translation>Invalid date! Enter the date as dd/mm/yyyy.</translation>
    </message>
    <message>
        <source>Nenhuma impressora está configurada neste computador.
O documento foi gravado em:
%1</source>
        <translation>No printer is set up on this computer.
The document was saved as:
%1</translation>
    </message>
    <message>
        <source>Página %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>forms::ReportViewer</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>forms::TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
</context>
<context>
    <name>forms::TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>forms::TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>forms::TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>View the report on video</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>The file given already exists. <byte value="xd"/>
Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported successfully</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>Export finished! <byte value="xd"/>
Do you want to open the spreadsheet?</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Process Finished ::.</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>Error writing the file! Please check that Office or OpenOffice is installed.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>Microsoft Excel or OpenOffice could not be started.<byte value="xd"/>
Check that one of them is installed!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
</context>
<context>
    <name>forms::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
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
        <translation>Export</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No path was given to save the file. Please check it!</translation>
    </message>
</context>
<context>
    <name>forms::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>DatabaseFault</name>
    <message>
        <source>O banco de dados da planta está danificado ou não é um banco de dados da planta.
Por favor, contacte o Setor de T.I.</source>
        <translation>The plant database is damaged or not a plant database.
Please contact the IT department.</translation>
    </message>
    <message>
        <source>O banco de dados da planta não existe mais: seus arquivos foram removidos ou movidos.
Feche o sistema e contacte o Setor de T.I.</source>
        <translation>The plant database is gone: its files were removed or moved.
Close the system and contact the IT department.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados da planta foi perdida.
Feche o sistema e entre novamente.</source>
        <translation>The connection to the plant database was lost.
Close the system and sign in again.</translation>
    </message>
</context>
<context>
    <name>lookup</name>
    <message>
        <source>Digite um número para pesquisar em %1.</source>
        <translation>Type a number to search in %1.</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
</context>
<context>
    <name>lookup::LookupDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AnteMortemRun</name>
    <message>
        <source>Consultando os lotes do dia...</source>
        <translation>Reading the day&apos;s lots...</translation>
    </message>
    <message>
        <source>Gerando a página dos lotes...</source>
        <translation>Writing the lots page...</translation>
    </message>
    <message>
        <source>Gerando o verso...</source>
        <translation>Writing the back page...</translation>
    </message>
    <message>
        <source>Juntando as páginas...</source>
        <translation>Merging the pages...</translation>
    </message>
    <message>
        <source>Por Favor, informe uma data!</source>
        <translation>Please enter a date!</translation>
    </message>
    <message>
        <source>Não existem dados a serem exibidos para a data informada.</source>
        <translation>There is no data to show for the date entered.</translation>
    </message>
    <message>
        <source>É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, contacte o Setor de T.I. </source>
        <translation>The PDFSplitMerge.DLL and pdfkit.dll libraries must be registered! Please contact the IT department. </translation>
    </message>
    <message>
        <source>Não existe empresa com o código %1.</source>
        <translation>There is no company with code %1.</translation>
    </message>
</context>
<context>
    <name>FormatSettings</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; is not a valid date</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>platform::widgets::DateEdit</name>
    <message>
        <source>Hoje</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Limpar</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>KnownFolders</name>
    <message>
        <source>Não há pasta para os arquivos temporários: defina TMPDIR ou HOME</source>
        <translation>There is no folder for the temporary files: set TMPDIR or HOME</translation>
    </message>
    <message>
        <source>O nome da pasta temporária (TMPDIR) não é um texto válido: %1</source>
        <translation>The name of the temporary folder (TMPDIR) is not valid text: %1</translation>
    </message>
</context>
<context>
    <name>RunFolder</name>
    <message>
        <source>Não foi possível criar uma pasta em %1: %2</source>
        <translation>Could not create a folder in %1: %2</translation>
    </message>
</context>
<context>
    <name>AnteMortemHeadless</name>
    <message>
        <source>Não foi possível ler o arquivo %1</source>
        <translation>Could not read the file %1</translation>
    </message>
    <message>
        <source>%1 %2 páginas até agora, %3 s, %4 % feito</source>
        <translation>%1 %2 pages so far, %3 s, %4 % done</translation>
    </message>
</context>
<context>
    <name>CommonRoutines</name>
    <message>
        <source>Não foi possível criar a pasta %1</source>
        <translation>Could not create the folder %1</translation>
    </message>
</context>
<context>
    <name>WriteFault</name>
    <message>
        <source>Não foi possível gravar &quot;%1&quot;: %2</source>
        <translation>cannot write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>é uma pasta</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>não é um arquivo comum</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>falta o nome do arquivo</source>
        <translation>no file name</translation>
    </message>
</context>
</TS>
