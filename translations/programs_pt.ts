<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[opções]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opções:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumentos:</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Opção desconhecida &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Opções desconhecidas: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Faltando valor após &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Valor inesperado após &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Mostra a ajuda nas opções da linha de comando.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Mostra a ajuda com inclusão das opções específicas do Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Mostra informações sobre a versão.</translation>
    </message>
</context>
<context>
    <name>commandline</name>
    <message>
        <source> (see --help)</source>
        <translation> (veja --help)</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>não foi possível escrever na saída padrão: %1</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>não foi possível escrever na saída padrão</translation>
    </message>
</context>
<context>
    <name>plant-host</name>
    <message>
        <source>cannot write the document&apos;s path to standard output: %1</source>
        <translation>não foi possível escrever o caminho do documento na saída padrão: %1</translation>
    </message>
    <message>
        <source>archive needs a command (%1)</source>
        <translation>archive precisa de um comando (%1)</translation>
    </message>
    <message>
        <source>archive list takes no argument (%1)</source>
        <translation>archive list não aceita argumentos (%1)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date: --date takes dd/mm/yyyy</source>
        <translation>&apos;%1&apos; não é uma data válida: --date aceita dd/mm/aaaa</translation>
    </message>
    <message>
        <source>--company must be a whole number from 0, not &apos;%1&apos;</source>
        <translation>--company deve ser um número inteiro a partir de 0, não &apos;%1&apos;</translation>
    </message>
    <message>
        <source>archive get needs the document&apos;s ID (%1)</source>
        <translation>archive get precisa do ID do documento (%1)</translation>
    </message>
    <message>
        <source>the document&apos;s ID must be a whole number from 1, not &apos;%1&apos;</source>
        <translation>o ID do documento deve ser um número inteiro a partir de 1, não &apos;%1&apos;</translation>
    </message>
    <message>
        <source>archive get needs --out FILE</source>
        <translation>archive get precisa de --out ARQUIVO</translation>
    </message>
    <message>
        <source>archive verify needs the FILE to check (%1)</source>
        <translation>archive verify precisa do ARQUIVO a conferir (%1)</translation>
    </message>
    <message>
        <source>unknown archive command &apos;%1&apos; (%2)</source>
        <translation>comando de archive desconhecido &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>Stand-in for the plant&apos;s management system. Opens the plant database, writes its connection
parameters into the session table, loads the report module and hands it the connection (DBSync).
Without a command it opens the ante-mortem report window (modal unless --non-modal); with the
command &apos;report&apos; it produces the merged ante-mortem document without any window and prints its
path; with &apos;check&apos; it only hands the connection over, which checks a deployment. At the end it
releases the module (LibExit) and unloads it.
The documents the module archived in the plant database, without loading the module:
  archive list --db DB [--date dd/mm/yyyy] [--company N]   one tab-separated line per document: id,
      slaughter date, company, made at, made by, pages, SHA-256, signed (yes/no)
  archive get --db DB ID --out FILE    the archived bytes of document ID, checked against their SHA-256
  archive verify --db DB FILE          whether FILE is an archived document, unchanged (exit 0) or not (1)
A plant database on a PostgreSQL server: --db postgresql://USER@HOST:PORT/DBNAME (or
...?host=/socket/folder), its password in PLANT_HOST_DB_PASSWORD (and the account in
PLANT_HOST_DB_USER when the address names none).
Another database than the embedded one: PLANT_HOST_DB_DRIVER, PLANT_HOST_DB_NAME,
PLANT_HOST_DB_USER and PLANT_HOST_DB_PASSWORD in the environment.</source>
        <translation>Substituto do sistema de gestão do frigorífico. Abre o banco de dados do frigorífico, grava os
parâmetros da conexão na tabela de sessão, carrega o módulo de relatórios e lhe entrega a conexão (DBSync).
Sem comando, abre a janela do relatório ante-mortem (modal, salvo com --non-modal); com o comando
&apos;report&apos;, produz o documento ante-mortem mesclado sem janela alguma e escreve o seu caminho; com
&apos;check&apos;, apenas entrega a conexão, o que confere uma instalação. No fim, libera o módulo (LibExit)
e o descarrega.
Os documentos que o módulo arquivou no banco de dados do frigorífico, sem carregar o módulo:
  archive list --db BD [--date dd/mm/aaaa] [--company N]   uma linha por documento, separada por tabulações:
      id, data do abate, empresa, feito em, feito por, páginas, SHA-256, assinado (yes/no)
  archive get --db BD ID --out ARQUIVO   os bytes arquivados do documento ID, conferidos com o seu SHA-256
  archive verify --db BD ARQUIVO         se ARQUIVO é um documento arquivado, inalterado (saída 0) ou não (1)
Um banco de dados do frigorífico num servidor PostgreSQL: --db postgresql://USUÁRIO@HOST:PORTA/BANCO (ou
...?host=/pasta/do/socket), a sua senha em PLANT_HOST_DB_PASSWORD (e a conta em PLANT_HOST_DB_USER
quando o endereço não a nomeia).
Outro banco de dados que o embutido: PLANT_HOST_DB_DRIVER, PLANT_HOST_DB_NAME,
PLANT_HOST_DB_USER e PLANT_HOST_DB_PASSWORD no ambiente.</translation>
    </message>
    <message>
        <source>Optional: &apos;report&apos; (document, no window), &apos;check&apos; (hand-over only)
or &apos;archive list|get|verify&apos; (the archived documents).</source>
        <translation>Opcional: &apos;report&apos; (documento, sem janela), &apos;check&apos; (só a entrega)
ou &apos;archive list|get|verify&apos; (os documentos arquivados).</translation>
    </message>
    <message>
        <source>Embedded SQLite plant database file (made by &apos;plantdb create&apos;),
or a PostgreSQL server&apos;s postgresql:// URI.</source>
        <translation>Arquivo do banco de dados SQLite embutido do frigorífico (feito por &apos;plantdb create&apos;),
ou o URI postgresql:// de um servidor PostgreSQL.</translation>
    </message>
    <message>
        <source>Path of the module library (default: beside this program).</source>
        <translation>Caminho da biblioteca do módulo (padrão: ao lado deste programa).</translation>
    </message>
    <message>
        <source>Open the report window non-modally (no server-clock check).</source>
        <translation>Abre a janela do relatório sem modo modal (sem conferir o relógio do servidor).</translation>
    </message>
    <message>
        <source>report, archive list: slaughter date; the window with --cycles: its
date (default today).</source>
        <translation>report, archive list: data do abate; a janela com --cycles: a sua
data (padrão hoje).</translation>
    </message>
    <message>
        <source>report: company code, 0 for all companies (default 0).</source>
        <translation>report: código da empresa, 0 para todas as empresas (padrão 0).</translation>
    </message>
    <message>
        <source>report: sort by lot number or by slaughter sequence.</source>
        <translation>report: ordena pelo número do lote ou pela sequência de abate.</translation>
    </message>
    <message>
        <source>report: leave the travel times out.</source>
        <translation>report: omite os tempos de viagem.</translation>
    </message>
    <message>
        <source>report: also write the document to FILE; archive get: write the archived document
there. A new file or a regular file you may write (replaced only by a complete
document; a symbolic link of yours is followed, another user&apos;s link in a folder
everyone may write is refused).</source>
        <translation>report: grava também o documento em ARQUIVO; archive get: grava ali o documento
arquivado. Um arquivo novo ou um arquivo comum que você pode gravar (substituído só
por um documento completo; um link simbólico seu é seguido, o link de outro usuário
numa pasta que todos podem gravar é recusado).</translation>
    </message>
    <message>
        <source>report: show each step, the pages so far and the time taken on standard error
(the default when standard error is a terminal).</source>
        <translation>report: mostra cada etapa, as páginas até agora e o tempo gasto na saída de erros
(o padrão quando a saída de erros é um terminal).</translation>
    </message>
    <message>
        <source>The whole cycle (session rows, load, DBSync, the job, LibExit, unload) N times in this
process on one database connection, as the management system opens the report again
and again (default 1). Without a command the job is the window used by the program
itself: it opens, Visualiza makes the document (on --date), and it is closed.</source>
        <translation>O ciclo inteiro (linhas da sessão, carga, DBSync, a tarefa, LibExit, descarga) N vezes neste
processo numa só conexão ao banco de dados, como o sistema de gestão abre o relatório
vez após vez (padrão 1). Sem comando, a tarefa é a janela usada pelo próprio programa:
ela se abre, Visualiza faz o documento (na data de --date) e ela é fechada.</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos; (see --help)</source>
        <translation>comando desconhecido &apos;%1&apos; (veja --help)</translation>
    </message>
    <message>
        <source>warning: the --db address holds a password, which every user of this machine sees in the process list; give it in PLANT_HOST_DB_PASSWORD instead</source>
        <translation>aviso: o endereço de --db contém uma senha, que todo usuário desta máquina vê na lista de processos; informe-a em PLANT_HOST_DB_PASSWORD</translation>
    </message>
    <message>
        <source>--language must be 1, 2 or 3, not &apos;%1&apos;</source>
        <translation>--language deve ser 1, 2 ou 3, não &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--cycles must be a whole number from 1, not &apos;%1&apos;</source>
        <translation>--cycles deve ser um número inteiro a partir de 1, não &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--cycles does not go with &apos;archive&apos;</source>
        <translation>--cycles não combina com &apos;archive&apos;</translation>
    </message>
    <message>
        <source>--date needs &apos;report&apos;, &apos;archive list&apos; or --cycles</source>
        <translation>--date precisa de &apos;report&apos;, &apos;archive list&apos; ou --cycles</translation>
    </message>
    <message>
        <source>report needs --date dd/mm/yyyy</source>
        <translation>report precisa de --date dd/mm/aaaa</translation>
    </message>
    <message>
        <source>--company must be a number, not &apos;%1&apos;</source>
        <translation>--company deve ser um número, não &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--order must be lot or sequence, not &apos;%1&apos;</source>
        <translation>--order deve ser lot ou sequence, não &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--out needs a file name</source>
        <translation>--out precisa de um nome de arquivo</translation>
    </message>
    <message>
        <source>no display for the report window; use &apos;plant-host report --date dd/mm/yyyy&apos;</source>
        <translation>não há tela para a janela do relatório; use &apos;plant-host report --date dd/mm/aaaa&apos;</translation>
    </message>
    <message>
        <source>--out %1 is a file of the plant database; choose another file</source>
        <translation>--out %1 é um arquivo do banco de dados do frigorífico; escolha outro arquivo</translation>
    </message>
    <message>
        <source>Language of the module and the program: 1 Portuguese, 2 Spanish, 3 English
(default: the user&apos;s locale; English for other languages).</source>
        <translation>Idioma do módulo e do programa: 1 português, 2 espanhol, 3 inglês
(padrão: o locale do usuário; inglês para outros idiomas).</translation>
    </message>
    <message>
        <source>Plant database %1: the file name is not valid text; rename the database&apos;s files</source>
        <translation>Banco de dados do frigorífico %1: o nome do arquivo não é texto válido; renomeie os arquivos do banco de dados</translation>
    </message>
    <message>
        <source>Plant database %1: %2; rename the database or choose another address</source>
        <translation>Banco de dados do frigorífico %1: %2; renomeie o banco de dados ou escolha outro endereço</translation>
    </message>
    <message>
        <source>Plant database not found: %1</source>
        <translation>Banco de dados do frigorífico não encontrado: %1</translation>
    </message>
    <message>
        <source>Plant database cannot be read: %1</source>
        <translation>O banco de dados do frigorífico não pode ser lido: %1</translation>
    </message>
    <message>
        <source>The database driver %1 is not installed</source>
        <translation>O driver de banco de dados %1 não está instalado</translation>
    </message>
    <message>
        <source>Cannot open the plant database: %1</source>
        <translation>Não foi possível abrir o banco de dados do frigorífico: %1</translation>
    </message>
    <message>
        <source>Plant database %1 cannot be written: %2</source>
        <translation>O banco de dados do frigorífico %1 não pode ser gravado: %2</translation>
    </message>
    <message>
        <source>SQLite cannot make its logs in the folder %1 (%2)</source>
        <translation>O SQLite não pode criar os seus registros na pasta %1 (%2)</translation>
    </message>
    <message>
        <source>%1, where SQLite keeps a log, is not a file; remove it</source>
        <translation>%1, onde o SQLite mantém um registro, não é um arquivo; remova-o</translation>
    </message>
    <message>
        <source>The plant database has no session table: %1</source>
        <translation>O banco de dados do frigorífico não tem tabela de sessão: %1</translation>
    </message>
    <message>
        <source>Cannot write the session parameters: %1</source>
        <translation>Não foi possível gravar os parâmetros da sessão: %1</translation>
    </message>
    <message>
        <source>Cannot load the module: %1</source>
        <translation>Não foi possível carregar o módulo: %1</translation>
    </message>
    <message>
        <source>The module has no export %1</source>
        <translation>O módulo não exporta %1</translation>
    </message>
    <message>
        <source>Cannot unload the module: %1</source>
        <translation>Não foi possível descarregar o módulo: %1</translation>
    </message>
    <message>
        <source>The module stayed in memory after its unload; it cannot be loaded again in this process</source>
        <translation>O módulo ficou na memória depois de descarregado; não pode ser carregado de novo neste processo</translation>
    </message>
    <message>
        <source>cannot read the document archive: %1</source>
        <translation>não foi possível ler o arquivo de documentos: %1</translation>
    </message>
    <message>
        <source>no archived document has the id %1</source>
        <translation>nenhum documento arquivado tem o id %1</translation>
    </message>
    <message>
        <source>archived document %1: its bytes no longer match their SHA-256 %2; the record was altered</source>
        <translation>documento arquivado %1: seus bytes não conferem mais com o SHA-256 %2; o registro foi alterado</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>não foi possível ler %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a PDF document</source>
        <translation>%1 não é um documento PDF</translation>
    </message>
    <message>
        <source>%1 is not an archived document: no record holds these bytes (changed since it was made, or never archived)</source>
        <translation>%1 não é um documento arquivado: nenhum registro guarda estes bytes (alterado depois de gerado, ou nunca arquivado)</translation>
    </message>
    <message>
        <source>archived document %1 holds other bytes than %2</source>
        <translation>o documento arquivado %1 guarda outros bytes que %2</translation>
    </message>
    <message>
        <source>the plant database has no document archive (VORTA_PEC.DOCUMENTO_ANTE_MORTEM); documents made on it were not archived</source>
        <translation>o banco de dados da planta não tem o arquivo de documentos (VORTA_PEC.DOCUMENTO_ANTE_MORTEM); os documentos gerados nele não foram arquivados</translation>
    </message>
    <message>
        <source>archived document %1 is recorded as signed by %2, and its signature is by %3</source>
        <translation>o documento arquivado %1 está registrado como assinado por %2, e sua assinatura é de %3</translation>
    </message>
    <message>
        <source>archived document %1 is recorded as signed by %2, and %3</source>
        <translation>o documento arquivado %1 está registrado como assinado por %2, e %3</translation>
    </message>
    <message>
        <source>archived document %1, made at %2 by %3: unchanged, validly signed by %4</source>
        <translation>documento arquivado %1, gerado em %2 por %3: inalterado, assinado validamente por %4</translation>
    </message>
    <message>
        <source>archived document %1, made at %2 by %3: unchanged, not signed</source>
        <translation>documento arquivado %1, gerado em %2 por %3: inalterado, sem assinatura</translation>
    </message>
</context>
<context>
    <name>plantdb</name>
    <message>
        <source>The embedded plant database and its demo data.
  plantdb create FILE [--seed N] [--today yyyy-mm-dd] [--force]
      New plant database FILE (with FILE.vorta, FILE.vorta_fis, FILE.vorta_pec and
      FILE.vorta_ven beside it) holding the schema and 60 days of demo slaughter around
      today (or the given day). The same seed and day give the same data (seed 1 by default).
      The role password is taken from PLANT_DB_ROLE_PASSWORD.
      An existing file is never replaced; on a server, a database that already holds tables of
      its own is refused unless --force.
  plantdb stress FILE --date yyyy-mm-dd --lots N [--seed N]
      Adds N lots (1 to 50000) on that day to an existing plant database.
  plantdb days FILE
      Prints the first and the last day with slaughter in the database (yyyy-mm-dd yyyy-mm-dd).
In place of FILE, postgresql://USER@HOST:PORT/DBNAME (or ...?host=/socket/folder) names a
plant database on a PostgreSQL server; create makes the database when the server has none
of that name. Its password comes from PLANT_DB_PASSWORD.</source>
        <translation>O banco de dados embutido do frigorífico e os seus dados de demonstração.
  plantdb create ARQUIVO [--seed N] [--today aaaa-mm-dd] [--force]
      Novo banco de dados ARQUIVO (com ARQUIVO.vorta, ARQUIVO.vorta_fis, ARQUIVO.vorta_pec e
      ARQUIVO.vorta_ven ao lado) com o esquema e 60 dias de abate de demonstração em torno
      de hoje (ou do dia dado). A mesma semente e o mesmo dia dão os mesmos dados (semente 1 por padrão).
      A senha do papel vem de PLANT_DB_ROLE_PASSWORD.
      Um arquivo existente nunca é substituído; num servidor, um banco de dados que já tem tabelas
      próprias é recusado, salvo com --force.
  plantdb stress ARQUIVO --date aaaa-mm-dd --lots N [--seed N]
      Acrescenta N lotes (1 a 50000) nesse dia a um banco de dados existente.
  plantdb days ARQUIVO
      Escreve o primeiro e o último dia com abate no banco de dados (aaaa-mm-dd aaaa-mm-dd).
No lugar de ARQUIVO, postgresql://USUÁRIO@HOST:PORTA/BANCO (ou ...?host=/pasta/do/socket) nomeia um
banco de dados do frigorífico num servidor PostgreSQL; create cria o banco de dados quando o servidor
não tem nenhum com esse nome. A sua senha vem de PLANT_DB_PASSWORD.</translation>
    </message>
    <message>
        <source>create, stress: seed of the demo data (default 1).</source>
        <translation>create, stress: semente dos dados de demonstração (padrão 1).</translation>
    </message>
    <message>
        <source>create: the day the demo days lie around (default today).</source>
        <translation>create: o dia em torno do qual ficam os dias de demonstração (padrão hoje).</translation>
    </message>
    <message>
        <source>create: fill a server&apos;s database even when it already holds tables.</source>
        <translation>create: preenche o banco de dados de um servidor mesmo quando já tem tabelas.</translation>
    </message>
    <message>
        <source>stress: the day of the added lots.</source>
        <translation>stress: o dia dos lotes acrescentados.</translation>
    </message>
    <message>
        <source>stress: how many lots, 1 to 50000.</source>
        <translation>stress: quantos lotes, de 1 a 50000.</translation>
    </message>
    <message>
        <source>%1 must be a whole number from %2 to %3, not &quot;%4&quot;</source>
        <translation>%1 deve ser um número inteiro de %2 a %3, não &quot;%4&quot;</translation>
    </message>
    <message>
        <source>%1 must be a date yyyy-mm-dd, not &quot;%2&quot;</source>
        <translation>%1 deve ser uma data aaaa-mm-dd, não &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 does not exist; create it with: plantdb create %1</source>
        <translation>%1 não existe; crie-o com: plantdb create %1</translation>
    </message>
    <message>
        <source>created %1 (seed %2, days around %3)</source>
        <translation>criado %1 (semente %2, dias em torno de %3)</translation>
    </message>
    <message>
        <source>warning: PLANT_DB_ROLE_PASSWORD was not set: the role VORTA_USER has no password</source>
        <translation>aviso: PLANT_DB_ROLE_PASSWORD não foi definida: o papel VORTA_USER não tem senha</translation>
    </message>
    <message>
        <source>stress needs --date yyyy-mm-dd and --lots N</source>
        <translation>stress precisa de --date aaaa-mm-dd e --lots N</translation>
    </message>
    <message>
        <source>added %1 lots on %2 to %3</source>
        <translation>acrescentados %1 lotes em %2 a %3</translation>
    </message>
    <message>
        <source>%1 holds no slaughter days</source>
        <translation>%1 não tem dias de abate</translation>
    </message>
    <message>
        <source>missing command: create, stress or days</source>
        <translation>falta o comando: create, stress ou days</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;: create, stress or days</source>
        <translation>comando desconhecido &quot;%1&quot;: create, stress ou days</translation>
    </message>
    <message>
        <source>%1 takes no --%2</source>
        <translation>%1 não aceita --%2</translation>
    </message>
    <message>
        <source>expected one FILE after %1, got %2</source>
        <translation>esperado um ARQUIVO após %1, recebidos %2</translation>
    </message>
    <message>
        <source>create, stress or days.</source>
        <translation>create, stress ou days.</translation>
    </message>
    <message>
        <source>The plant database file or postgresql:// URI.</source>
        <translation>O arquivo do banco de dados do frigorífico ou um URI postgresql://.</translation>
    </message>
    <message>
        <source>warning: the address holds a password, which every user of this machine sees in the process list; give it in PLANT_DB_PASSWORD instead</source>
        <translation>aviso: o endereço contém uma senha, que todo usuário desta máquina vê na lista de processos; informe-a em PLANT_DB_PASSWORD</translation>
    </message>
    <message>
        <source>is not valid text in this system&apos;s encoding; the database cannot take that name, choose another</source>
        <translation>não é texto válido na codificação deste sistema; o banco de dados não pode ter esse nome, escolha outro</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Não foi possível abrir %1: %2</translation>
    </message>
    <message>
        <source>%1 already exists; remove it first or choose another name</source>
        <translation>%1 já existe; remova-o antes ou escolha outro nome</translation>
    </message>
    <message>
        <source>%1 is not a plant database (%2); create one with &apos;plantdb create&apos;</source>
        <translation>%1 não é um banco de dados do frigorífico (%2); crie um com &apos;plantdb create&apos;</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>falta %1</translation>
    </message>
    <message>
        <source>Not a PostgreSQL address (postgresql://USER@HOST:PORT/DBNAME): %1</source>
        <translation>Não é um endereço PostgreSQL (postgresql://USUÁRIO@HOST:PORTA/BANCO): %1</translation>
    </message>
    <message>
        <source>Malformed PostgreSQL address %1: %2</source>
        <translation>Endereço PostgreSQL malformado %1: %2</translation>
    </message>
    <message>
        <source>The PostgreSQL address names no database: %1</source>
        <translation>O endereço PostgreSQL não nomeia um banco de dados: %1</translation>
    </message>
    <message>
        <source>The PostgreSQL driver (QPSQL) is not installed</source>
        <translation>O driver PostgreSQL (QPSQL) não está instalado</translation>
    </message>
    <message>
        <source>the server fell silent</source>
        <translation>o servidor deixou de responder</translation>
    </message>
    <message>
        <source> (no answer within connect_timeout, %1 s)</source>
        <translation> (sem resposta dentro de connect_timeout, %1 s)</translation>
    </message>
    <message>
        <source>Cannot connect to the database server %1: %2%3</source>
        <translation>Não foi possível conectar ao servidor de banco de dados %1: %2%3</translation>
    </message>
    <message>
        <source>The session parameter &quot;%1&quot; cannot be named with a line break or &quot;=&quot;</source>
        <translation>O parâmetro de sessão &quot;%1&quot; não pode ter no nome uma quebra de linha nem &quot;=&quot;</translation>
    </message>
    <message>
        <source>The session parameter %1 cannot hold a line break: &quot;%2&quot;</source>
        <translation>O parâmetro de sessão %1 não pode conter uma quebra de linha: &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>soap-contracts</name>
    <message>
        <source>cannot read %1: it is not a regular file</source>
        <translation>não foi possível ler %1: não é um arquivo comum</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>não foi possível ler %1: %2</translation>
    </message>
    <message>
        <source>cannot read %1: it is larger than %2 bytes</source>
        <translation>não foi possível ler %1: tem mais de %2 bytes</translation>
    </message>
    <message>
        <source>Calls OPERATION of the registered INTERFACE at the address URL and prints the result element as XML
(the whole answer, OPERATIONResponse, when out parameters come with it or no result came).
FILE holds the request as &apos;soap-contracts request INTERFACE OPERATION&apos; prints it (the whole envelope or
only the operation&apos;s element) with the values filled in; without it the parameters are empty.
With --user the password comes from the environment variable SOAP_PASSWORD.
Exit status: 0 done, 1 the result could not be written, 2 usage error (nothing sent), 3 SOAP Fault
(faultcode and faultstring on standard error), 4 transport or reading error.</source>
        <translation>Chama OPERATION da INTERFACE registrada no endereço URL e escreve o elemento do resultado em XML
(a resposta inteira, OPERATIONResponse, quando vêm parâmetros de saída com ela ou não veio resultado).
FILE contém o pedido como &apos;soap-contracts request INTERFACE OPERATION&apos; o escreve (o envelope inteiro
ou só o elemento da operação) com os valores preenchidos; sem ele, os parâmetros ficam vazios.
Com --user, a senha vem da variável de ambiente SOAP_PASSWORD.
Status de saída: 0 feito, 1 o resultado não pôde ser escrito, 2 erro de uso (nada enviado), 3 SOAP Fault
(faultcode e faultstring na saída de erros), 4 erro de transporte ou de leitura.</translation>
    </message>
    <message>
        <source>The command.</source>
        <translation>O comando.</translation>
    </message>
    <message>
        <source>A registered interface.</source>
        <translation>Uma interface registrada.</translation>
    </message>
    <message>
        <source>One of its operations.</source>
        <translation>Uma das suas operações.</translation>
    </message>
    <message>
        <source>The service&apos;s http or https address.</source>
        <translation>O endereço http ou https do serviço.</translation>
    </message>
    <message>
        <source>The request&apos;s parameters.</source>
        <translation>Os parâmetros do pedido.</translation>
    </message>
    <message>
        <source>Time limit of the connection and of the whole call, reading the
answer included (default 60).</source>
        <translation>Limite de tempo da conexão e da chamada inteira, incluída a leitura
da resposta (padrão 60).</translation>
    </message>
    <message>
        <source>HTTP basic authentication user.</source>
        <translation>Usuário da autenticação HTTP básica.</translation>
    </message>
    <message>
        <source>One more trusted CA certificate (PEM) beside the system&apos;s.</source>
        <translation>Mais um certificado de AC confiável (PEM), além dos do sistema.</translation>
    </message>
    <message>
        <source>give INTERFACE and OPERATION (see --help)</source>
        <translation>informe INTERFACE e OPERATION (veja --help)</translation>
    </message>
    <message>
        <source>give the service&apos;s address with --url</source>
        <translation>informe o endereço do serviço com --url</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time limit in seconds</source>
        <translation>&quot;%1&quot; não é um limite de tempo em segundos</translation>
    </message>
    <message>
        <source>... (%1 more characters)</source>
        <translation>... (mais %1 caracteres)</translation>
    </message>
    <message>
        <source>Prints the WSDL 1.1 description of the registered INTERFACE.</source>
        <translation>Escreve a descrição WSDL 1.1 da INTERFACE registrada.</translation>
    </message>
    <message>
        <source>The service&apos;s address in the description (default http://localhost/).</source>
        <translation>O endereço do serviço na descrição (padrão http://localhost/).</translation>
    </message>
    <message>
        <source>give INTERFACE (see --help)</source>
        <translation>informe INTERFACE (veja --help)</translation>
    </message>
    <message>
        <source>name, namespace, encoding, SOAP-action template, document|rpc, operations</source>
        <translation>nome, namespace, codificação, modelo de SOAP-action, document|rpc, operações</translation>
    </message>
    <message>
        <source>operation, parameters name:type joined by commas, result type</source>
        <translation>operação, parâmetros nome:tipo separados por vírgulas, tipo do resultado</translation>
    </message>
    <message>
        <source>unit, class name, XML name, namespace, record|element|list|enumeration|text</source>
        <translation>unidade, nome da classe, nome XML, namespace, record|element|list|enumeration|text</translation>
    </message>
    <message>
        <source>the SOAP envelope of a request with no parameter assigned</source>
        <translation>o envelope SOAP de um pedido sem parâmetro atribuído</translation>
    </message>
    <message>
        <source>Lists the SOAP contracts that the module beside this program registers when it is loaded
(tab-separated lines).</source>
        <translation>Lista os contratos SOAP que o módulo ao lado deste programa registra quando é carregado
(linhas separadas por tabulações).</translation>
    </message>
    <message>
        <source>
  soap-contracts wsdl INTERFACE [--address URL]
      the interface as a WSDL 1.1 document
  soap-contracts call INTERFACE OPERATION --url URL [--params FILE] [--timeout SECONDS]
                     [--user NAME] [--ca-file FILE]
      calls the operation and prints its result element (soap-contracts call --help tells more)</source>
        <translation>
  soap-contracts wsdl INTERFACE [--address URL]
      a interface como documento WSDL 1.1
  soap-contracts call INTERFACE OPERATION --url URL [--params FILE] [--timeout SECONDS]
                     [--user NAME] [--ca-file FILE]
      chama a operação e escreve o elemento do seu resultado (soap-contracts call --help diz mais)</translation>
    </message>
    <message>
        <source>the module does not give its registries</source>
        <translation>o módulo não fornece os seus registros</translation>
    </message>
    <message>
        <source>missing command (see --help)</source>
        <translation>falta o comando (veja --help)</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos; (see --help)</source>
        <translation>comando desconhecido &apos;%1&apos; (veja --help)</translation>
    </message>
    <message>
        <source>expected: soap-contracts %1</source>
        <translation>esperado: soap-contracts %1</translation>
    </message>
    <message>
        <source>What to list (see above).</source>
        <translation>O que listar (veja acima).</translation>
    </message>
    <message>
        <source>cannot load %1: %2</source>
        <translation>não foi possível carregar %1: %2</translation>
    </message>
    <message>
        <source>%1 does not list its contracts</source>
        <translation>%1 não lista os seus contratos</translation>
    </message>
</context>
<context>
    <name>ServerCall</name>
    <message>
        <source>The PostgreSQL server at %1 did not answer within %2 s (query_deadline); the work was stopped</source>
        <translation>O servidor PostgreSQL em %1 não respondeu em %2 s (query_deadline); o trabalho foi interrompido</translation>
    </message>
    <message>
        <source>The PostgreSQL server at %1 closed the connection (%2)</source>
        <translation>O servidor PostgreSQL em %1 encerrou a conexão (%2)</translation>
    </message>
</context>
</TS>
