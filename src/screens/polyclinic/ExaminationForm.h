#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <optional>

// The text fields of the examination in progress, free of widgets, with the links between
// them: the shared fields of the pregnancy and gynaecology tabs mirror each other while the
// user types, and the epicrisis texts follow the fields they are made of.
class ExaminationForm : public QObject
{
    Q_OBJECT

public:
    enum Field
    {
        // Shared by the pregnancy tab and, as the J... copy, the gynaecology tab.
        Sikayet,
        JSikayet,
        KadinKanGrubu,
        JKadinKanGrubu,
        ErkekKanGrubu,
        JErkekKanGrubu,
        Tansiyon,
        JTansiyon,
        Kilo,
        JKilo,
        G,
        JG,
        P,
        JP,
        O,
        JO,
        Y,
        JY,
        DC,
        JDC,
        A,
        JA,
        EXU,
        JEXU,
        GecmisHastaliklar,
        JGecmisHastaliklar,
        AileviHastaliklar,
        JAileviHastaliklar,
        Operasyonlar,
        JOperasyonlar,
        KullandigiIlaclar,
        JKullandigiIlaclar,
        // Pregnancy tab.
        SonDogumSekli,
        GebelikRutinleri,
        OGTT,
        IkiliTarama,
        UcluDortluTarama,
        FizikMuayene,
        USG,
        Diger,
        NST,
        Tedavi,
        RiskFaktoru,
        MedeniDurum,
        KayitliTermin,
        HaftaMetni,
        Termin,
        // Gynaecology tab.
        AdetDuzeni,
        KorunmaYontemi,
        JMuayene,
        Vajen,
        Serviks,
        Uterus,
        Adneksler,
        JUSG,
        JDiger,
        JSonuc,
        EGO,
        // Below the tabs.
        MuayeneNotu,
        // Epicrisis memos.
        EpiSikayet,
        EpiOzgecmis,
        EpiSoygecmis,
        EpiKullandigiIlaclar,
        EpiMuayeneBulgulari,
        EpiKlinikIzlem,
        EpiKararSonuc,
        EpiOneriler,
        // The ultrasound tab's copies of the dating texts.
        UsgHaftaMetni,
        UsgTermin,
        FieldCount
    };
    Q_ENUM(Field)

    // Who changes a field: the program (loading, clearing) or the user typing or picking.
    enum class Origin
    {
        Program,
        User
    };

    explicit ExaminationForm(QObject *parent = nullptr);

    QString value(Field field) const { return m_values[field]; }
    // Setting the text a field already holds is no change and triggers nothing.
    void setValue(Field field, const QString &text, Origin origin = Origin::Program);
    // Empties every field.
    void clear();

    // The doctor has typed into an epicrisis memo since the form was emptied or the epicrisis
    // was last stored: the texts on screen are not the stored ones.
    bool epicrisisTyped() const { return m_epicrisisTyped; }
    void epicrisisStored() { m_epicrisisTyped = false; }

    // The other tab's copy of a shared field.
    static std::optional<Field> twinOf(Field field);
    // The findings text the epicrisis "Muayene Bulguları" follows.
    QString findingsText() const;

signals:
    void valueChanged(ExaminationForm::Field field, const QString &text);

private:
    void followLinks(Field field, Origin origin);

    std::array<QString, FieldCount> m_values;
    bool m_epicrisisTyped = false;
};
