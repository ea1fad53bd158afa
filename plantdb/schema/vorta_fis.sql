-- VORTA_FIS: companies and accounting.

CREATE TABLE VORTA_FIS.EMPRESA (
  CODIGO_EMPRESA INTEGER PRIMARY KEY,
  RAZAO_SOCIAL   TEXT NOT NULL,
  CNPJ           TEXT,
  CIDADE         TEXT,
  UF             TEXT,
  SIF            INTEGER           -- registration at the federal inspection service
);

-- Inconsistencies recorded for review by GRAVA_INCONSISTENCIA.
CREATE TABLE VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA INTEGER,
  DATA           TEXT,             -- yyyy-MM-dd
  CHAVE          INTEGER,
  ESPECIE        TEXT,
  DOCUMENTO      TEXT,
  DESCRICAO_ERRO TEXT
);

-- Inconsistencies found while posting documents, waiting to be recorded; emptied by
-- ZERA_INCONSISTENCIA.
CREATE TABLE VORTA_FIS.INCONSISTENCIA_CONTABIL_PENDENTE (
  CODIGO_EMPRESA INTEGER,
  DATA           TEXT,
  CHAVE          INTEGER,
  ESPECIE        TEXT,
  DOCUMENTO      TEXT,
  DESCRICAO_ERRO TEXT
);
