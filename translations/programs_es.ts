<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Uso: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[opciones]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumentos:</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Opción desconocida «%1».</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Opciones desconocidas: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Falta valor tras «%1».</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Valor inesperado tras «%1».</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Muestra la ayuda sobre las opciones de la línea de órdenes.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Muestra la ayuda, con las opciones propias de Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Muestra la información de versión.</translation>
    </message>
</context>
<context>
    <name>commandline</name>
    <message>
        <source> (see --help)</source>
        <translation> (vea --help)</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>no se pudo escribir en la salida estándar: %1</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>no se pudo escribir en la salida estándar</translation>
    </message>
</context>
<context>
    <name>plant-host</name>
    <message>
        <source>cannot write the document&apos;s path to standard output: %1</source>
        <translation>no se pudo escribir la ruta del documento en la salida estándar: %1</translation>
    </message>
    <message>
        <source>archive needs a command (%1)</source>
        <translation>archive necesita una orden (%1)</translation>
    </message>
    <message>
        <source>archive list takes no argument (%1)</source>
        <translation>archive list no admite argumentos (%1)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date: --date takes dd/mm/yyyy</source>
        <translation>&apos;%1&apos; no es una fecha válida: --date admite dd/mm/aaaa</translation>
    </message>
    <message>
        <source>--company must be a whole number from 0, not &apos;%1&apos;</source>
        <translation>--company debe ser un número entero desde 0, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>archive get needs the document&apos;s ID (%1)</source>
        <translation>archive get necesita el ID del documento (%1)</translation>
    </message>
    <message>
        <source>the document&apos;s ID must be a whole number from 1, not &apos;%1&apos;</source>
        <translation>el ID del documento debe ser un número entero desde 1, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>archive get needs --out FILE</source>
        <translation>archive get necesita --out ARCHIVO</translation>
    </message>
    <message>
        <source>archive verify needs the FILE to check (%1)</source>
        <translation>archive verify necesita el ARCHIVO a comprobar (%1)</translation>
    </message>
    <message>
        <source>unknown archive command &apos;%1&apos; (%2)</source>
        <translation>orden de archive desconocida &apos;%1&apos; (%2)</translation>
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
        <translation>Sustituto del sistema de gestión de la planta. Abre la base de datos de la planta, escribe los
parámetros de su conexión en la tabla de sesión, carga el módulo de informes y le entrega la conexión (DBSync).
Sin orden, abre la ventana del informe ante-mortem (modal salvo con --non-modal); con la orden
&apos;report&apos;, produce el documento ante-mortem combinado sin ventana alguna y escribe su ruta; con
&apos;check&apos;, solo entrega la conexión, lo que comprueba una instalación. Al final libera el módulo
(LibExit) y lo descarga.
Los documentos que el módulo archivó en la base de datos de la planta, sin cargar el módulo:
  archive list --db BD [--date dd/mm/aaaa] [--company N]   una línea por documento, separada por tabulaciones:
      id, fecha de faena, empresa, hecho el, hecho por, páginas, SHA-256, firmado (yes/no)
  archive get --db BD ID --out ARCHIVO   los bytes archivados del documento ID, comprobados con su SHA-256
  archive verify --db BD ARCHIVO         si ARCHIVO es un documento archivado, sin cambios (salida 0) o no (1)
Una base de datos de la planta en un servidor PostgreSQL: --db postgresql://USUARIO@HOST:PUERTO/BASE (o
...?host=/carpeta/del/socket), su contraseña en PLANT_HOST_DB_PASSWORD (y la cuenta en PLANT_HOST_DB_USER
cuando la dirección no la nombra).
Otra base de datos que la integrada: PLANT_HOST_DB_DRIVER, PLANT_HOST_DB_NAME,
PLANT_HOST_DB_USER y PLANT_HOST_DB_PASSWORD en el entorno.</translation>
    </message>
    <message>
        <source>Optional: &apos;report&apos; (document, no window), &apos;check&apos; (hand-over only)
or &apos;archive list|get|verify&apos; (the archived documents).</source>
        <translation>Opcional: &apos;report&apos; (documento, sin ventana), &apos;check&apos; (solo la entrega)
o &apos;archive list|get|verify&apos; (los documentos archivados).</translation>
    </message>
    <message>
        <source>Embedded SQLite plant database file (made by &apos;plantdb create&apos;),
or a PostgreSQL server&apos;s postgresql:// URI.</source>
        <translation>Archivo de la base de datos SQLite integrada de la planta (hecho por &apos;plantdb create&apos;),
o el URI postgresql:// de un servidor PostgreSQL.</translation>
    </message>
    <message>
        <source>Path of the module library (default: beside this program).</source>
        <translation>Ruta de la biblioteca del módulo (por omisión: junto a este programa).</translation>
    </message>
    <message>
        <source>Open the report window non-modally (no server-clock check).</source>
        <translation>Abre la ventana del informe sin modo modal (sin comprobar el reloj del servidor).</translation>
    </message>
    <message>
        <source>report, archive list: slaughter date; the window with --cycles: its
date (default today).</source>
        <translation>report, archive list: fecha de faena; la ventana con --cycles: su
fecha (por omisión hoy).</translation>
    </message>
    <message>
        <source>report: company code, 0 for all companies (default 0).</source>
        <translation>report: código de la empresa, 0 para todas las empresas (por omisión 0).</translation>
    </message>
    <message>
        <source>report: sort by lot number or by slaughter sequence.</source>
        <translation>report: ordena por número de lote o por secuencia de faena.</translation>
    </message>
    <message>
        <source>report: leave the travel times out.</source>
        <translation>report: omite los tiempos de viaje.</translation>
    </message>
    <message>
        <source>report: also write the document to FILE; archive get: write the archived document
there. A new file or a regular file you may write (replaced only by a complete
document; a symbolic link of yours is followed, another user&apos;s link in a folder
everyone may write is refused).</source>
        <translation>report: escribe también el documento en ARCHIVO; archive get: escribe allí el documento
archivado. Un archivo nuevo o un archivo común que usted puede escribir (reemplazado solo
por un documento completo; un enlace simbólico suyo se sigue, el enlace de otro usuario
en una carpeta que todos pueden escribir se rechaza).</translation>
    </message>
    <message>
        <source>report: show each step, the pages so far and the time taken on standard error
(the default when standard error is a terminal).</source>
        <translation>report: muestra cada etapa, las páginas hasta ahora y el tiempo empleado en la salida de errores
(por omisión cuando la salida de errores es una terminal).</translation>
    </message>
    <message>
        <source>The whole cycle (session rows, load, DBSync, the job, LibExit, unload) N times in this
process on one database connection, as the management system opens the report again
and again (default 1). Without a command the job is the window used by the program
itself: it opens, Visualiza makes the document (on --date), and it is closed.</source>
        <translation>El ciclo entero (filas de la sesión, carga, DBSync, la tarea, LibExit, descarga) N veces en este
proceso en una sola conexión a la base de datos, como el sistema de gestión abre el informe
una y otra vez (por omisión 1). Sin orden, la tarea es la ventana usada por el propio programa:
se abre, Visualiza hace el documento (en la fecha de --date) y se cierra.</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos; (see --help)</source>
        <translation>orden desconocida &apos;%1&apos; (vea --help)</translation>
    </message>
    <message>
        <source>warning: the --db address holds a password, which every user of this machine sees in the process list; give it in PLANT_HOST_DB_PASSWORD instead</source>
        <translation>aviso: la dirección de --db contiene una contraseña, que todo usuario de esta máquina ve en la lista de procesos; désela en PLANT_HOST_DB_PASSWORD</translation>
    </message>
    <message>
        <source>--language must be 1, 2 or 3, not &apos;%1&apos;</source>
        <translation>--language debe ser 1, 2 o 3, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--cycles must be a whole number from 1, not &apos;%1&apos;</source>
        <translation>--cycles debe ser un número entero desde 1, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--cycles does not go with &apos;archive&apos;</source>
        <translation>--cycles no va con &apos;archive&apos;</translation>
    </message>
    <message>
        <source>--date needs &apos;report&apos;, &apos;archive list&apos; or --cycles</source>
        <translation>--date necesita &apos;report&apos;, &apos;archive list&apos; o --cycles</translation>
    </message>
    <message>
        <source>report needs --date dd/mm/yyyy</source>
        <translation>report necesita --date dd/mm/aaaa</translation>
    </message>
    <message>
        <source>--company must be a number, not &apos;%1&apos;</source>
        <translation>--company debe ser un número, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--order must be lot or sequence, not &apos;%1&apos;</source>
        <translation>--order debe ser lot o sequence, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--out needs a file name</source>
        <translation>--out necesita un nombre de archivo</translation>
    </message>
    <message>
        <source>no display for the report window; use &apos;plant-host report --date dd/mm/yyyy&apos;</source>
        <translation>no hay pantalla para la ventana del informe; use &apos;plant-host report --date dd/mm/aaaa&apos;</translation>
    </message>
    <message>
        <source>--out %1 is a file of the plant database; choose another file</source>
        <translation>--out %1 es un archivo de la base de datos de la planta; elija otro archivo</translation>
    </message>
    <message>
        <source>Language of the module and the program: 1 Portuguese, 2 Spanish, 3 English
(default: the user&apos;s locale; English for other languages).</source>
        <translation>Idioma del módulo y del programa: 1 portugués, 2 español, 3 inglés
(por omisión: el locale del usuario; inglés para otros idiomas).</translation>
    </message>
    <message>
        <source>Plant database %1: the file name is not valid text; rename the database&apos;s files</source>
        <translation>Base de datos de la planta %1: el nombre del archivo no es texto válido; cambie el nombre de los archivos de la base de datos</translation>
    </message>
    <message>
        <source>Plant database %1: %2; rename the database or choose another address</source>
        <translation>Base de datos de la planta %1: %2; cambie el nombre de la base de datos o elija otra dirección</translation>
    </message>
    <message>
        <source>Plant database not found: %1</source>
        <translation>Base de datos de la planta no encontrada: %1</translation>
    </message>
    <message>
        <source>Plant database cannot be read: %1</source>
        <translation>La base de datos de la planta no se puede leer: %1</translation>
    </message>
    <message>
        <source>The database driver %1 is not installed</source>
        <translation>El controlador de base de datos %1 no está instalado</translation>
    </message>
    <message>
        <source>Cannot open the plant database: %1</source>
        <translation>No se pudo abrir la base de datos de la planta: %1</translation>
    </message>
    <message>
        <source>Plant database %1 cannot be written: %2</source>
        <translation>La base de datos de la planta %1 no se puede escribir: %2</translation>
    </message>
    <message>
        <source>SQLite cannot make its logs in the folder %1 (%2)</source>
        <translation>SQLite no puede crear sus registros en la carpeta %1 (%2)</translation>
    </message>
    <message>
        <source>%1, where SQLite keeps a log, is not a file; remove it</source>
        <translation>%1, donde SQLite guarda un registro, no es un archivo; elimínelo</translation>
    </message>
    <message>
        <source>The plant database has no session table: %1</source>
        <translation>La base de datos de la planta no tiene tabla de sesión: %1</translation>
    </message>
    <message>
        <source>Cannot write the session parameters: %1</source>
        <translation>No se pudieron escribir los parámetros de la sesión: %1</translation>
    </message>
    <message>
        <source>Cannot load the module: %1</source>
        <translation>No se pudo cargar el módulo: %1</translation>
    </message>
    <message>
        <source>The module has no export %1</source>
        <translation>El módulo no exporta %1</translation>
    </message>
    <message>
        <source>Cannot unload the module: %1</source>
        <translation>No se pudo descargar el módulo: %1</translation>
    </message>
    <message>
        <source>The module stayed in memory after its unload; it cannot be loaded again in this process</source>
        <translation>El módulo quedó en memoria tras su descarga; no se puede cargar de nuevo en este proceso</translation>
    </message>
    <message>
        <source>cannot read the document archive: %1</source>
        <translation>no fue posible leer el archivo de documentos: %1</translation>
    </message>
    <message>
        <source>no archived document has the id %1</source>
        <translation>ningún documento archivado tiene el id %1</translation>
    </message>
    <message>
        <source>archived document %1: its bytes no longer match their SHA-256 %2; the record was altered</source>
        <translation>documento archivado %1: sus bytes ya no coinciden con su SHA-256 %2; el registro fue alterado</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>no fue posible leer %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a PDF document</source>
        <translation>%1 no es un documento PDF</translation>
    </message>
    <message>
        <source>%1 is not an archived document: no record holds these bytes (changed since it was made, or never archived)</source>
        <translation>%1 no es un documento archivado: ningún registro guarda estos bytes (cambiado después de generado, o nunca archivado)</translation>
    </message>
    <message>
        <source>archived document %1 holds other bytes than %2</source>
        <translation>el documento archivado %1 guarda otros bytes que %2</translation>
    </message>
    <message>
        <source>the plant database has no document archive (VORTA_PEC.DOCUMENTO_ANTE_MORTEM); documents made on it were not archived</source>
        <translation>la base de datos de la planta no tiene el archivo de documentos (VORTA_PEC.DOCUMENTO_ANTE_MORTEM); los documentos generados en ella no se archivaron</translation>
    </message>
    <message>
        <source>archived document %1 is recorded as signed by %2, and its signature is by %3</source>
        <translation>el documento archivado %1 está registrado como firmado por %2, y su firma es de %3</translation>
    </message>
    <message>
        <source>archived document %1 is recorded as signed by %2, and %3</source>
        <translation>el documento archivado %1 está registrado como firmado por %2, y %3</translation>
    </message>
    <message>
        <source>archived document %1, made at %2 by %3: unchanged, validly signed by %4</source>
        <translation>documento archivado %1, generado el %2 por %3: sin cambios, firmado válidamente por %4</translation>
    </message>
    <message>
        <source>archived document %1, made at %2 by %3: unchanged, not signed</source>
        <translation>documento archivado %1, generado el %2 por %3: sin cambios, sin firma</translation>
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
        <translation>La base de datos integrada de la planta y sus datos de demostración.
  plantdb create ARCHIVO [--seed N] [--today aaaa-mm-dd] [--force]
      Nueva base de datos ARCHIVO (con ARCHIVO.vorta, ARCHIVO.vorta_fis, ARCHIVO.vorta_pec y
      ARCHIVO.vorta_ven al lado) con el esquema y 60 días de faena de demostración en torno
      a hoy (o al día dado). La misma semilla y el mismo día dan los mismos datos (semilla 1 por omisión).
      La contraseña del rol se toma de PLANT_DB_ROLE_PASSWORD.
      Un archivo existente nunca se reemplaza; en un servidor, una base de datos que ya tiene tablas
      propias se rechaza, salvo con --force.
  plantdb stress ARCHIVO --date aaaa-mm-dd --lots N [--seed N]
      Añade N lotes (1 a 50000) en ese día a una base de datos existente.
  plantdb days ARCHIVO
      Escribe el primer y el último día con faena en la base de datos (aaaa-mm-dd aaaa-mm-dd).
En lugar de ARCHIVO, postgresql://USUARIO@HOST:PUERTO/BASE (o ...?host=/carpeta/del/socket) nombra una
base de datos de la planta en un servidor PostgreSQL; create crea la base de datos cuando el servidor
no tiene ninguna con ese nombre. Su contraseña viene de PLANT_DB_PASSWORD.</translation>
    </message>
    <message>
        <source>create, stress: seed of the demo data (default 1).</source>
        <translation>create, stress: semilla de los datos de demostración (por omisión 1).</translation>
    </message>
    <message>
        <source>create: the day the demo days lie around (default today).</source>
        <translation>create: el día en torno al cual quedan los días de demostración (por omisión hoy).</translation>
    </message>
    <message>
        <source>create: fill a server&apos;s database even when it already holds tables.</source>
        <translation>create: llena la base de datos de un servidor aunque ya tenga tablas.</translation>
    </message>
    <message>
        <source>stress: the day of the added lots.</source>
        <translation>stress: el día de los lotes añadidos.</translation>
    </message>
    <message>
        <source>stress: how many lots, 1 to 50000.</source>
        <translation>stress: cuántos lotes, de 1 a 50000.</translation>
    </message>
    <message>
        <source>%1 must be a whole number from %2 to %3, not &quot;%4&quot;</source>
        <translation>%1 debe ser un número entero de %2 a %3, no &quot;%4&quot;</translation>
    </message>
    <message>
        <source>%1 must be a date yyyy-mm-dd, not &quot;%2&quot;</source>
        <translation>%1 debe ser una fecha aaaa-mm-dd, no &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 does not exist; create it with: plantdb create %1</source>
        <translation>%1 no existe; créelo con: plantdb create %1</translation>
    </message>
    <message>
        <source>created %1 (seed %2, days around %3)</source>
        <translation>creado %1 (semilla %2, días en torno a %3)</translation>
    </message>
    <message>
        <source>warning: PLANT_DB_ROLE_PASSWORD was not set: the role VORTA_USER has no password</source>
        <translation>aviso: PLANT_DB_ROLE_PASSWORD no estaba definida: el rol VORTA_USER no tiene contraseña</translation>
    </message>
    <message>
        <source>stress needs --date yyyy-mm-dd and --lots N</source>
        <translation>stress necesita --date aaaa-mm-dd y --lots N</translation>
    </message>
    <message>
        <source>added %1 lots on %2 to %3</source>
        <translation>añadidos %1 lotes el %2 a %3</translation>
    </message>
    <message>
        <source>%1 holds no slaughter days</source>
        <translation>%1 no tiene días de faena</translation>
    </message>
    <message>
        <source>missing command: create, stress or days</source>
        <translation>falta la orden: create, stress o days</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;: create, stress or days</source>
        <translation>orden desconocida &quot;%1&quot;: create, stress o days</translation>
    </message>
    <message>
        <source>%1 takes no --%2</source>
        <translation>%1 no admite --%2</translation>
    </message>
    <message>
        <source>expected one FILE after %1, got %2</source>
        <translation>se esperaba un ARCHIVO tras %1, se recibieron %2</translation>
    </message>
    <message>
        <source>create, stress or days.</source>
        <translation>create, stress o days.</translation>
    </message>
    <message>
        <source>The plant database file or postgresql:// URI.</source>
        <translation>El archivo de la base de datos de la planta o un URI postgresql://.</translation>
    </message>
    <message>
        <source>warning: the address holds a password, which every user of this machine sees in the process list; give it in PLANT_DB_PASSWORD instead</source>
        <translation>aviso: la dirección contiene una contraseña, que todo usuario de esta máquina ve en la lista de procesos; désela en PLANT_DB_PASSWORD</translation>
    </message>
    <message>
        <source>is not valid text in this system&apos;s encoding; the database cannot take that name, choose another</source>
        <translation>no es texto válido en la codificación de este sistema; la base de datos no puede tener ese nombre, elija otro</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>No se pudo abrir %1: %2</translation>
    </message>
    <message>
        <source>%1 already exists; remove it first or choose another name</source>
        <translation>%1 ya existe; elimínelo antes o elija otro nombre</translation>
    </message>
    <message>
        <source>%1 is not a plant database (%2); create one with &apos;plantdb create&apos;</source>
        <translation>%1 no es una base de datos de la planta (%2); cree una con &apos;plantdb create&apos;</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>falta %1</translation>
    </message>
    <message>
        <source>Not a PostgreSQL address (postgresql://USER@HOST:PORT/DBNAME): %1</source>
        <translation>No es una dirección PostgreSQL (postgresql://USUARIO@HOST:PUERTO/BASE): %1</translation>
    </message>
    <message>
        <source>Malformed PostgreSQL address %1: %2</source>
        <translation>Dirección PostgreSQL mal formada %1: %2</translation>
    </message>
    <message>
        <source>The PostgreSQL address names no database: %1</source>
        <translation>La dirección PostgreSQL no nombra ninguna base de datos: %1</translation>
    </message>
    <message>
        <source>The PostgreSQL driver (QPSQL) is not installed</source>
        <translation>El controlador PostgreSQL (QPSQL) no está instalado</translation>
    </message>
    <message>
        <source>the server fell silent</source>
        <translation>el servidor dejó de responder</translation>
    </message>
    <message>
        <source> (no answer within connect_timeout, %1 s)</source>
        <translation> (sin respuesta dentro de connect_timeout, %1 s)</translation>
    </message>
    <message>
        <source>Cannot connect to the database server %1: %2%3</source>
        <translation>No se pudo conectar al servidor de base de datos %1: %2%3</translation>
    </message>
    <message>
        <source>The session parameter &quot;%1&quot; cannot be named with a line break or &quot;=&quot;</source>
        <translation>El parámetro de sesión &quot;%1&quot; no puede tener en el nombre un salto de línea ni &quot;=&quot;</translation>
    </message>
    <message>
        <source>The session parameter %1 cannot hold a line break: &quot;%2&quot;</source>
        <translation>El parámetro de sesión %1 no puede contener un salto de línea: &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>soap-contracts</name>
    <message>
        <source>cannot read %1: it is not a regular file</source>
        <translation>no se pudo leer %1: no es un archivo común</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>no se pudo leer %1: %2</translation>
    </message>
    <message>
        <source>cannot read %1: it is larger than %2 bytes</source>
        <translation>no se pudo leer %1: tiene más de %2 bytes</translation>
    </message>
    <message>
        <source>Calls OPERATION of the registered INTERFACE at the address URL and prints the result element as XML
(the whole answer, OPERATIONResponse, when out parameters come with it or no result came).
FILE holds the request as &apos;soap-contracts request INTERFACE OPERATION&apos; prints it (the whole envelope or
only the operation&apos;s element) with the values filled in; without it the parameters are empty.
With --user the password comes from the environment variable SOAP_PASSWORD.
Exit status: 0 done, 1 the result could not be written, 2 usage error (nothing sent), 3 SOAP Fault
(faultcode and faultstring on standard error), 4 transport or reading error.</source>
        <translation>Llama a OPERATION de la INTERFACE registrada en la dirección URL y escribe el elemento del resultado en XML
(la respuesta entera, OPERATIONResponse, cuando vienen parámetros de salida con ella o no vino resultado).
FILE contiene la petición como &apos;soap-contracts request INTERFACE OPERATION&apos; la escribe (el sobre entero
o solo el elemento de la operación) con los valores rellenados; sin él, los parámetros quedan vacíos.
Con --user, la contraseña viene de la variable de entorno SOAP_PASSWORD.
Estado de salida: 0 hecho, 1 el resultado no pudo escribirse, 2 error de uso (nada enviado), 3 SOAP Fault
(faultcode y faultstring en la salida de errores), 4 error de transporte o de lectura.</translation>
    </message>
    <message>
        <source>The command.</source>
        <translation>La orden.</translation>
    </message>
    <message>
        <source>A registered interface.</source>
        <translation>Una interfaz registrada.</translation>
    </message>
    <message>
        <source>One of its operations.</source>
        <translation>Una de sus operaciones.</translation>
    </message>
    <message>
        <source>The service&apos;s http or https address.</source>
        <translation>La dirección http o https del servicio.</translation>
    </message>
    <message>
        <source>The request&apos;s parameters.</source>
        <translation>Los parámetros de la petición.</translation>
    </message>
    <message>
        <source>Time limit of the connection and of the whole call, reading the
answer included (default 60).</source>
        <translation>Límite de tiempo de la conexión y de la llamada entera, incluida la lectura
de la respuesta (por omisión 60).</translation>
    </message>
    <message>
        <source>HTTP basic authentication user.</source>
        <translation>Usuario de la autenticación HTTP básica.</translation>
    </message>
    <message>
        <source>One more trusted CA certificate (PEM) beside the system&apos;s.</source>
        <translation>Un certificado de CA de confianza más (PEM), además de los del sistema.</translation>
    </message>
    <message>
        <source>give INTERFACE and OPERATION (see --help)</source>
        <translation>indique INTERFACE y OPERATION (vea --help)</translation>
    </message>
    <message>
        <source>give the service&apos;s address with --url</source>
        <translation>indique la dirección del servicio con --url</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a time limit in seconds</source>
        <translation>&quot;%1&quot; no es un límite de tiempo en segundos</translation>
    </message>
    <message>
        <source>... (%1 more characters)</source>
        <translation>... (%1 caracteres más)</translation>
    </message>
    <message>
        <source>Prints the WSDL 1.1 description of the registered INTERFACE.</source>
        <translation>Escribe la descripción WSDL 1.1 de la INTERFACE registrada.</translation>
    </message>
    <message>
        <source>The service&apos;s address in the description (default http://localhost/).</source>
        <translation>La dirección del servicio en la descripción (por omisión http://localhost/).</translation>
    </message>
    <message>
        <source>give INTERFACE (see --help)</source>
        <translation>indique INTERFACE (vea --help)</translation>
    </message>
    <message>
        <source>name, namespace, encoding, SOAP-action template, document|rpc, operations</source>
        <translation>nombre, namespace, codificación, plantilla de SOAP-action, document|rpc, operaciones</translation>
    </message>
    <message>
        <source>operation, parameters name:type joined by commas, result type</source>
        <translation>operación, parámetros nombre:tipo separados por comas, tipo del resultado</translation>
    </message>
    <message>
        <source>unit, class name, XML name, namespace, record|element|list|enumeration|text</source>
        <translation>unidad, nombre de la clase, nombre XML, namespace, record|element|list|enumeration|text</translation>
    </message>
    <message>
        <source>the SOAP envelope of a request with no parameter assigned</source>
        <translation>el sobre SOAP de una petición sin parámetro asignado</translation>
    </message>
    <message>
        <source>Lists the SOAP contracts that the module beside this program registers when it is loaded
(tab-separated lines).</source>
        <translation>Lista los contratos SOAP que el módulo junto a este programa registra cuando se carga
(líneas separadas por tabulaciones).</translation>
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
      la interfaz como documento WSDL 1.1
  soap-contracts call INTERFACE OPERATION --url URL [--params FILE] [--timeout SECONDS]
                     [--user NAME] [--ca-file FILE]
      llama a la operación y escribe el elemento de su resultado (soap-contracts call --help dice más)</translation>
    </message>
    <message>
        <source>the module does not give its registries</source>
        <translation>el módulo no proporciona sus registros</translation>
    </message>
    <message>
        <source>missing command (see --help)</source>
        <translation>falta la orden (vea --help)</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos; (see --help)</source>
        <translation>orden desconocida &apos;%1&apos; (vea --help)</translation>
    </message>
    <message>
        <source>expected: soap-contracts %1</source>
        <translation>se esperaba: soap-contracts %1</translation>
    </message>
    <message>
        <source>What to list (see above).</source>
        <translation>Qué listar (vea arriba).</translation>
    </message>
    <message>
        <source>cannot load %1: %2</source>
        <translation>no se pudo cargar %1: %2</translation>
    </message>
    <message>
        <source>%1 does not list its contracts</source>
        <translation>%1 no lista sus contratos</translation>
    </message>
</context>
<context>
    <name>ServerCall</name>
    <message>
        <source>The PostgreSQL server at %1 did not answer within %2 s (query_deadline); the work was stopped</source>
        <translation>El servidor PostgreSQL en %1 no respondió en %2 s (query_deadline); el trabajo se detuvo</translation>
    </message>
    <message>
        <source>The PostgreSQL server at %1 closed the connection (%2)</source>
        <translation>El servidor PostgreSQL en %1 cerró la conexión (%2)</translation>
    </message>
</context>
</TS>
