#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The words a synthetic clinic is written with: Turkish names and places, the complaints,
// findings and treatments a gynaecology practice records, its services, drugs and diagnoses.
namespace ClinicVocabulary {

struct ServiceDefinition
{
    QString name;
    qint64 priceLira;
    QString colour; // "#RRGGBB", as the settings screen stores it
};

struct Diagnosis
{
    QString code;
    QString description;
};

// Names in their ordinary spelling; the generator upper-cases them by Turkish rules.
extern const QStringList womenNames;
extern const QStringList menNames;
extern const QStringList surnames;

extern const QStringList districts;
extern const QStringList streets;
extern const QStringList occupations;
extern const QStringList referralSources;

extern const QStringList complaints;
extern const QStringList pregnancyFindings;
extern const QStringList pregnancyUltrasounds;
extern const QStringList gynaecologyUltrasounds;
extern const QStringList contraceptions;
extern const QStringList cervixFindings;
extern const QStringList treatments;
extern const QStringList notes;

extern const QStringList drugs;
extern const QStringList doses;
extern const QStringList usages;
extern const QStringList paymentTypes;
extern const QStringList chatMessages;

// Service 1 is the ordinary examination and service 2 the control visit, as a new database
// already has them; the rest are added.
extern const QList<ServiceDefinition> services;
// ICD-10 codes a gynaecology and obstetrics practice uses.
extern const QList<Diagnosis> diagnoses;

} // namespace ClinicVocabulary
