-- The plant database on a PostgreSQL server: the four schemas, their tables and reference rows.
-- Rows that belong to one database session (the host's connection parameters, the accounting
-- inconsistencies) are kept with the session's key and shown through views that hold only the
-- current session's rows, so clerks working at once never see each other's.

CREATE SCHEMA vorta;
CREATE SCHEMA vorta_fis;
CREATE SCHEMA vorta_pec;
CREATE SCHEMA vorta_ven;

-- The key of the current database session: its server process and the moment it started (a
-- process number alone comes back for later sessions). The sessions are read from the server's
-- activity function itself rather than its view, which also looks up each session's database and
-- account: a session's first rows are written sooner.
CREATE FUNCTION vorta.chave_sessao(pid integer, inicio timestamptz) RETURNS text LANGUAGE sql IMMUTABLE
  RETURN pid::text || '@' || extract(epoch FROM inicio)::text;
CREATE FUNCTION vorta.id_sessao() RETURNS text LANGUAGE sql STABLE
  RETURN (SELECT vorta.chave_sessao(pid, backend_start) FROM pg_stat_get_activity(pg_backend_pid()));
-- True while the session of that key may still be running. Another account's sessions show
-- their process but not when they started: a row of such a process is kept.
CREATE FUNCTION vorta.sessao_viva(id_sessao text) RETURNS boolean LANGUAGE sql STABLE
  RETURN EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a
                  WHERE a.pid::text = split_part(id_sessao, '@', 1)
                    AND (a.backend_start IS NULL OR vorta.chave_sessao(a.pid, a.backend_start) = id_sessao));

-- VORTA: the system's own tables.

-- Connection parameters the host leaves for the module ("*BDE*" + parameter name).
CREATE TABLE vorta.vorta_session_linha (
  id_sessao text NOT NULL DEFAULT vorta.id_sessao(),
  name      text NOT NULL,
  c_value   text,
  n_value   numeric
);
CREATE INDEX ix_vorta_session_linha_sessao ON vorta.vorta_session_linha (id_sessao);
CREATE VIEW vorta.vorta_session AS
  SELECT name, c_value, n_value FROM vorta.vorta_session_linha WHERE id_sessao = vorta.id_sessao()
  WITH CHECK OPTION;

CREATE TABLE vorta.config_vorta (
  id_config integer PRIMARY KEY,
  descricao text NOT NULL
);
INSERT INTO vorta.config_vorta (id_config, descricao) VALUES (1, 'CONFIGURAÇÃO DA PLANTA');

-- Role passwords, kept as salted bcrypt hashes (pgcrypto's crypt, a slow key derivation);
-- written from the environment at creation.
CREATE EXTENSION IF NOT EXISTS pgcrypto;
CREATE TABLE vorta.role_senha (
  role text PRIMARY KEY,
  hash text NOT NULL
);

-- The database's own language settings; a session replaces them with SET_NLS_PARAMETERS.
CREATE TABLE vorta.nls_parametros (
  parametro text PRIMARY KEY,
  valor     text NOT NULL
);
INSERT INTO vorta.nls_parametros (parametro, valor) VALUES ('NLS_DATE_FORMAT', 'DD/MM/YYYY');

-- The plant's clock is the server's clock moved by this many seconds.
CREATE TABLE vorta.relogio_servidor (
  deslocamento_segundos integer NOT NULL
);
INSERT INTO vorta.relogio_servidor (deslocamento_segundos) VALUES (0);

-- Error-message translation: the first rule (by ORDEM) whose PADRAO occurs in the raw message
-- gives the text shown to the user (several lines, or none at all); otherwise the raw message.
CREATE TABLE vorta.erro_mensagem (
  ordem    integer PRIMARY KEY,
  padrao   text NOT NULL,
  mensagem text NOT NULL
);
INSERT INTO vorta.erro_mensagem (ordem, padrao, mensagem) VALUES
  (10, 'ORA-00001', 'Registro já cadastrado: já existe um registro com estes dados.'),
  (11, 'duplicate key value violates unique constraint', 'Registro já cadastrado: já existe um registro com estes dados.'),
  (20, 'ORA-02292', 'Este registro não pode ser excluído porque possui registros dependentes.'),
  (21, 'ORA-02291', 'Registro relacionado não encontrado: verifique os códigos informados.'),
  (22, 'violates foreign key constraint', 'Registro relacionado não encontrado ou com registros dependentes.'),
  (30, 'ORA-01400', 'Campo obrigatório não informado.'),
  (31, 'violates not-null constraint', 'Campo obrigatório não informado.'),
  (40, 'ORA-12541', 'A conexão com o banco de dados foi perdida.' || chr(10) || 'Feche o sistema e entre novamente.'),
  (41, 'ORA-03113', 'A conexão com o banco de dados foi perdida.' || chr(10) || 'Feche o sistema e entre novamente.'),
  (42, 'ORA-03114', 'A conexão com o banco de dados foi perdida.' || chr(10) || 'Feche o sistema e entre novamente.'),
  (43, 'terminating connection', 'A conexão com o banco de dados foi perdida.' || chr(10) || 'Feche o sistema e entre novamente.'),
  (44, 'server closed the connection unexpectedly', 'A conexão com o banco de dados foi perdida.' || chr(10) || 'Feche o sistema e entre novamente.'),
  (45, 'no connection to the server', 'A conexão com o banco de dados foi perdida.' || chr(10) || 'Feche o sistema e entre novamente.'),
  (50, 'ORA-00054', 'O registro está sendo alterado por outro usuário.' || chr(10) || 'Tente novamente em instantes.'),
  (51, 'could not obtain lock', 'O registro está sendo alterado por outro usuário.' || chr(10) || 'Tente novamente em instantes.'),
  (52, 'deadlock detected', 'O registro está sendo alterado por outro usuário.' || chr(10) || 'Tente novamente em instantes.'),
  (55, 'canceling statement due to statement timeout', 'O banco de dados demorou demais para responder.' || chr(10) || 'Tente novamente em instantes.'),
  (60, 'ORA-01979', 'Senha de acesso ao banco de dados inválida.' || chr(10) || 'Por favor, contacte o Setor de T.I.'),
  -- A cancelled operation: the user asked for it, nothing to say.
  (70, 'ORA-01013', ''),
  (71, 'canceling statement due to user request', '');

-- VORTA_FIS: companies and accounting.

CREATE TABLE vorta_fis.empresa (
  codigo_empresa integer PRIMARY KEY,
  razao_social   text NOT NULL,
  cnpj           text,
  cidade         text,
  uf             text,
  sif            integer           -- registration at the federal inspection service
);

-- Inconsistencies recorded for review by GRAVA_INCONSISTENCIA, per session.
CREATE TABLE vorta_fis.inconsistencia_contabilizacao_sessao (
  id_sessao      text NOT NULL DEFAULT vorta.id_sessao(),
  codigo_empresa integer,
  data           date,
  chave          integer,
  especie        text,
  documento      text,
  descricao_erro text
);
CREATE INDEX ix_inconsistencia_contabilizacao_sessao ON vorta_fis.inconsistencia_contabilizacao_sessao (id_sessao);
CREATE VIEW vorta_fis.inconsistencia_contabilizacao AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM vorta_fis.inconsistencia_contabilizacao_sessao WHERE id_sessao = vorta.id_sessao()
  WITH CHECK OPTION;

-- Inconsistencies found while the session posted documents, waiting to be recorded; emptied by
-- ZERA_INCONSISTENCIA.
CREATE TABLE vorta_fis.inconsistencia_contabil_pendente_sessao (
  ordem bigserial PRIMARY KEY,
  LIKE vorta_fis.inconsistencia_contabilizacao_sessao INCLUDING DEFAULTS
);
CREATE INDEX ix_inconsistencia_contabil_pendente_sessao ON vorta_fis.inconsistencia_contabil_pendente_sessao (id_sessao);
CREATE VIEW vorta_fis.inconsistencia_contabil_pendente AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM vorta_fis.inconsistencia_contabil_pendente_sessao WHERE id_sessao = vorta.id_sessao()
  WITH CHECK OPTION;

-- Rows of sessions that ended without consuming them are removed whenever a session starts
-- (writes its connection parameters), so that they do not pile up.
CREATE FUNCTION vorta.limpa_sessoes_encerradas() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM vorta.vorta_session_linha WHERE NOT vorta.sessao_viva(id_sessao);
  DELETE FROM vorta_fis.inconsistencia_contabilizacao_sessao WHERE NOT vorta.sessao_viva(id_sessao);
  DELETE FROM vorta_fis.inconsistencia_contabil_pendente_sessao WHERE NOT vorta.sessao_viva(id_sessao);
  RETURN NULL;
END $$;
CREATE TRIGGER limpa_sessoes_encerradas BEFORE INSERT ON vorta.vorta_session_linha
  FOR EACH STATEMENT EXECUTE FUNCTION vorta.limpa_sessoes_encerradas();

-- VORTA_PEC: cattle purchase, reception and slaughter.

CREATE TABLE vorta_pec.pecuarista (
  id_pecuarista integer PRIMARY KEY,
  nome          text NOT NULL,
  cpf_cnpj      text
);

CREATE TABLE vorta_pec.propriedade_rural (
  id_propriedade_rural integer PRIMARY KEY,
  id_pecuarista        integer REFERENCES vorta_pec.pecuarista,
  nome                 text NOT NULL,
  municipio            text,
  uf                   text
);

-- Kinds of cattle; SEXO 'M' or 'F'.
CREATE TABLE vorta_pec.especie_gado (
  id_especie_gado integer PRIMARY KEY,
  descricao       text NOT NULL,
  sexo            text NOT NULL CHECK (sexo IN ('M', 'F'))
);

-- Slaughter destinations (markets); lower PRIORIDADE is slaughtered first.
CREATE TABLE vorta_pec.destino_abate (
  id_destino_abate integer PRIMARY KEY,
  sigla            text NOT NULL,
  descricao        text NOT NULL,
  prioridade       integer NOT NULL
);

CREATE TABLE vorta_pec.curral (
  id_curral integer PRIMARY KEY,
  numero    integer NOT NULL
);

-- VORTA_VEN: entities (owners and agents of cattle purchases).
CREATE TABLE vorta_ven.entidade (
  id_entidade integer PRIMARY KEY,
  nome        text NOT NULL,
  cpf_cnpj    text
);

-- Cattle purchase orders, of a company, with an optional owner and purchase agent.
CREATE TABLE vorta_pec.ordem_compra_gado (
  id_ordem_compra_gado     integer PRIMARY KEY,
  codigo_empresa           integer NOT NULL REFERENCES vorta_fis.empresa,
  numero                   integer NOT NULL,
  data                     date NOT NULL,
  id_pecuarista            integer REFERENCES vorta_pec.pecuarista,
  id_propriedade_rural     integer REFERENCES vorta_pec.propriedade_rural,
  id_entidade_proprietario integer REFERENCES vorta_ven.entidade,
  id_entidade_acessor      integer REFERENCES vorta_ven.entidade
);

-- Arrivals of an order's cattle; TEMPO_VIAGEM in hours since leaving the property.
CREATE TABLE vorta_pec.recebimento_gado (
  id_recebimento_gado  integer PRIMARY KEY,
  id_ordem_compra_gado integer NOT NULL REFERENCES vorta_pec.ordem_compra_gado,
  data                 date NOT NULL,
  tempo_viagem         integer
);
CREATE INDEX ix_recebimento_gado_ordem ON vorta_pec.recebimento_gado (id_ordem_compra_gado);

CREATE TABLE vorta_pec.item_recebimento_gado (
  id_item_recebimento_gado integer PRIMARY KEY,
  id_recebimento_gado      integer NOT NULL REFERENCES vorta_pec.recebimento_gado,
  id_especie_gado          integer NOT NULL REFERENCES vorta_pec.especie_gado,
  quantidade               integer NOT NULL
);
CREATE INDEX ix_item_recebimento_gado_recebimento ON vorta_pec.item_recebimento_gado (id_recebimento_gado);

-- Animal transit certificates (GTA) that came with a receipt.
CREATE TABLE vorta_pec.gta_recebimento (
  id_gta_recebimento  integer PRIMARY KEY,
  id_recebimento_gado integer NOT NULL REFERENCES vorta_pec.recebimento_gado,
  numero              text NOT NULL,
  serie               text NOT NULL,
  quantidade          integer
);
CREATE INDEX ix_gta_recebimento_recebimento ON vorta_pec.gta_recebimento (id_recebimento_gado);

-- Slaughter lots. The lot may name its own rancher and property; otherwise its order's apply.
CREATE TABLE vorta_pec.lote_abate (
  id_lote_abate        integer PRIMARY KEY,
  id_ordem_compra_gado integer NOT NULL REFERENCES vorta_pec.ordem_compra_gado,
  data                 date NOT NULL,
  numero_lote          integer NOT NULL,
  sequencia            integer NOT NULL,
  rastreado            integer NOT NULL DEFAULT 0,
  id_destino_abate     integer REFERENCES vorta_pec.destino_abate,
  id_pecuarista        integer REFERENCES vorta_pec.pecuarista,
  id_propriedade_rural integer REFERENCES vorta_pec.propriedade_rural
);
CREATE INDEX ix_lote_abate_data ON vorta_pec.lote_abate (data);
CREATE INDEX ix_lote_abate_ordem ON vorta_pec.lote_abate (id_ordem_compra_gado);

-- Heads of a receipt item placed in a pen for a lot.
CREATE TABLE vorta_pec.lote_abate_curral (
  id_lote_abate_curral     integer PRIMARY KEY,
  id_lote_abate            integer NOT NULL REFERENCES vorta_pec.lote_abate,
  id_curral                integer NOT NULL REFERENCES vorta_pec.curral,
  id_item_recebimento_gado integer NOT NULL REFERENCES vorta_pec.item_recebimento_gado,
  quantidade               integer NOT NULL DEFAULT 0,
  quantidade_morto         integer NOT NULL DEFAULT 0,
  quantidade_rejeitado     integer NOT NULL DEFAULT 0,
  quantidade_emergencia    integer NOT NULL DEFAULT 0
);
CREATE INDEX ix_lote_abate_curral_lote ON vorta_pec.lote_abate_curral (id_lote_abate);
CREATE INDEX ix_lote_abate_curral_item ON vorta_pec.lote_abate_curral (id_item_recebimento_gado);

-- Settlements of an order and the heads returned in them, per kind.
CREATE TABLE vorta_pec.acerto (
  id_acerto            integer PRIMARY KEY,
  id_ordem_compra_gado integer NOT NULL REFERENCES vorta_pec.ordem_compra_gado,
  data                 date NOT NULL
);
CREATE INDEX ix_acerto_ordem ON vorta_pec.acerto (id_ordem_compra_gado);

CREATE TABLE vorta_pec.acerto_devolucao (
  id_acerto_devolucao integer PRIMARY KEY,
  id_acerto           integer NOT NULL REFERENCES vorta_pec.acerto,
  id_especie_gado     integer NOT NULL REFERENCES vorta_pec.especie_gado,
  quantidade          integer NOT NULL
);
CREATE INDEX ix_acerto_devolucao_acerto ON vorta_pec.acerto_devolucao (id_acerto);

-- Every ante-mortem document the module produced, as the inspection received it: the day and the
-- filters, when (the plant's clock) and by whom, the pages and lots, the SHA-256 of the bytes and
-- of what the document says (its rows and filters), and the bytes. A record is only ever added:
-- the plant's user role may only add and read records, and a trigger refuses changing or
-- removing one to everybody else too.
CREATE TABLE vorta_pec.documento_ante_mortem (
  id_documento         bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  data_abate           date NOT NULL,
  codigo_empresa       integer NOT NULL,
  ordenacao            integer NOT NULL,
  ocultar_tempo_viagem integer NOT NULL CHECK (ocultar_tempo_viagem IN (0, 1)),
  gerado_em            timestamp(0) NOT NULL,
  gerado_por           text NOT NULL,
  estacao              text NOT NULL,
  versao_modulo        text NOT NULL,
  paginas              integer NOT NULL,
  lotes                integer NOT NULL,
  sha256_documento     text NOT NULL,
  sha256_conteudo      text NOT NULL,
  documento            bytea NOT NULL,
  assinado             integer NOT NULL DEFAULT 0 CHECK (assinado IN (0, 1)),
  assinante            text
);
CREATE INDEX ix_documento_ante_mortem_dia ON vorta_pec.documento_ante_mortem (data_abate, codigo_empresa);
CREATE INDEX ix_documento_ante_mortem_sha256 ON vorta_pec.documento_ante_mortem (sha256_documento);
CREATE FUNCTION vorta_pec.documento_ante_mortem_inalteravel() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION 'ORA-20001: um documento arquivado não pode ser alterado nem excluído';
END $$;
CREATE TRIGGER tr_documento_ante_mortem_alterado BEFORE UPDATE OR DELETE ON vorta_pec.documento_ante_mortem
  FOR EACH ROW EXECUTE FUNCTION vorta_pec.documento_ante_mortem_inalteravel();
CREATE TRIGGER tr_documento_ante_mortem_esvaziado BEFORE TRUNCATE ON vorta_pec.documento_ante_mortem
  FOR EACH STATEMENT EXECUTE FUNCTION vorta_pec.documento_ante_mortem_inalteravel();
-- The plant's user role (one for the whole server, made by the first plant database that needs
-- it; an account without the right to make roles leaves that to the server's administrator).
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vorta_user') THEN
    CREATE ROLE vorta_user NOLOGIN;
  END IF;
EXCEPTION WHEN insufficient_privilege OR duplicate_object OR unique_violation THEN
  RAISE NOTICE 'role vorta_user not made: %', SQLERRM;
END $$;
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vorta_user') THEN
    REVOKE ALL ON vorta_pec.documento_ante_mortem FROM PUBLIC;
    GRANT USAGE ON SCHEMA vorta, vorta_pec TO vorta_user;
    GRANT SELECT, INSERT ON vorta_pec.documento_ante_mortem TO vorta_user;
    -- A record's time is the plant's clock.
    GRANT SELECT ON vorta.relogio_servidor TO vorta_user;
  END IF;
END $$;
