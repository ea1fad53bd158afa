#pragma once
// Demo and stress data of the plant database, drawn from a seed: the same seed and the same
// reference day always give the same rows.
#include <QDate>
#include <QSqlDatabase>

namespace plantdb {

// Fills a database that has just its schema: 3 companies with their inspection numbers,
// entities, a few hundred ranchers and rural properties, cattle kinds of both sexes, slaughter
// destinations with priorities, pens, and 60 days of slaughter (from 40 days before `today` to
// 19 days after) with 20 to 80 lots a day, with receipts, transit certificates, pen records and
// returns. Every day has a lot of the rancher with the 200-character name, a lot with a long
// list of certificates, a lot without destination and a lot with males, females and a return.
void fillDemo(QSqlDatabase& db, quint32 seed, const QDate& today);

// Adds `lots` lots on one day, spread over the companies (writing the reference rows first
// when the database has none).
void fillStress(QSqlDatabase& db, const QDate& day, int lots, quint32 seed);

}  // namespace plantdb
