-- VORTA_VEN: entities (owners and agents of cattle purchases).

CREATE TABLE VORTA_VEN.ENTIDADE (
  ID_ENTIDADE INTEGER PRIMARY KEY,
  NOME        TEXT NOT NULL,
  CPF_CNPJ    TEXT
);
