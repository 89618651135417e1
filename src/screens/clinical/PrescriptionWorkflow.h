#pragma once

#include "db/DrugRepository.h"
#include "db/Prescription.h"
#include "reports/ReportDocument.h"

#include <optional>

class ClinicContext;
struct ExaminationState;

// The prescription's actions on the examination in progress: starting a new one, opening a
// stored one for change, adding drug lines, saving, deleting and the prints. Drug lines being
// composed belong to this workstation only.
class PrescriptionWorkflow
{
public:
    PrescriptionWorkflow(ClinicContext &context, const ExaminationState &state);

    // The checks of a new prescription, then its context with no drug lines yet; none when a
    // check stopped it (the user was told why).
    std::optional<Prescription> startNew();
    // The same checks, then the stored prescription with its drug lines to change; none when a
    // check stopped it or the prescription is gone.
    std::optional<Prescription> open(const QString &code);

    // Adds the drug to the lines. When the patient's allergy note names it or its class, or she
    // is pregnant by the dating and the drug is to be avoided or not used in pregnancy, asks
    // first: the drug goes on only when the doctor says so. The question and its answer are
    // kept with the prescription. True when the line was added.
    bool addLine(const QString &drugName, Prescription &prescription);
    // The question asked before the drug goes on the prescription, without its last line;
    // empty when there is nothing to warn of.
    static QString warningFor(const Prescription &prescription, const CatalogDrug &drug);
    // Stores the prescription (a new one, or the opened one's own lines); refuses one without
    // drug lines. True when stored and the user was told so.
    bool save(const Prescription &prescription);
    // Asks first; true when the prescription was deleted.
    bool remove(const QString &code);
    // Asks whether to leave the prescription being composed.
    bool confirmClose();
    void discardLines();

    // The prescription on screen as printed before saving.
    ReportDocument draftDocument(const Prescription &prescription, bool purple,
                                 bool withoutDiagnoses) const;
    // A stored prescription, with or without the diagnoses stored on its lines.
    ReportDocument storedDocument(const QString &code, bool withDiagnoses) const;

private:
    bool checksPass();
    Prescription context() const;

    ClinicContext &m_context;
    const ExaminationState &m_state;
};
