#pragma once

#include "db/DrugRepository.h"

class ClinicContext;

// Adding and changing a drug of the catalogue, from the catalogue's add dialog and from the
// settings' drug editor alike: the checks, the messages, the write.
namespace DrugCatalogueWorkflow {

// A drug without a number is added, one with a number changed. The name and the ingredient are
// stored without surrounding blanks. True when stored and the user was told so.
bool store(ClinicContext &context, const CatalogDrug &drug);

} // namespace DrugCatalogueWorkflow
