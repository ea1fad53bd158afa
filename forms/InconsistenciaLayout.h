#pragma once
// The printed list of accounting inconsistencies (`Relatorio`): A4 portrait, one column per
// field, the whole error description on as many lines as it needs.
#include "platform/report/Report.h"

// Component names of the header's company and period lines, filled before every print.
inline constexpr char kEmpresaLabel[] = "pplbEmpresa";
inline constexpr char kPeriodoLabel[] = "pplbPeriodo";

// Page set-up, bands and elements, without data.
void layOutInconsistencias(platform::report::Report& Relatorio);
