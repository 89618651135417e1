/*
 * Defines the word lists the clinic generator draws from, each written as one bar-separated
 * literal and split once at static initialisation, plus the service list and the ICD-10 diagnosis
 * list built from "code=description" pairs. The generator picks from each list with a uniform
 * index, so an entry that appears twice is drawn twice as often. Most lists feed one or two
 * columns of the generated database, and the order of the services matches the generator's own
 * numbering of them.
 */
#include "ClinicVocabulary.h"

namespace ClinicVocabulary {

namespace {
// Splits on every bar with no skipping of empty parts, so a doubled or trailing bar would add an
// empty word that could be drawn like any other.
QStringList words(QStringView text)
{
    return text.toString().split(u'|');
}
} // namespace

// Used for a patient's given name (about one in ten gets a second one), her mother's name, and the
// walk-in names in the calendar; the generator upper-cases them by Turkish rules.
const QStringList womenNames =
    words(u"Ayşe|Fatma|Emine|Hatice|Zeynep|Elif|Meryem|Şerife|Zehra|Sultan|Hanife|Merve|Özlem|"
          u"Yasemin|Esra|Büşra|Kübra|Songül|Gülsüm|Hülya|Leyla|Dilek|Derya|Sevgi|Aysel|Ayten|"
          u"Aynur|Aylin|Ayşegül|Nuray|Nurcan|Gamze|Tuğba|Ebru|Burcu|Seda|Selin|Ece|İrem|İpek|"
          u"Işıl|Damla|Sibel|Filiz|Gül|Nur|Melek|Havva|Rabia|Sevda|Cansu|Gizem|Pınar|Yeliz|Şule|"
          u"Tülay|Neslihan|Betül|Hacer|Asiye|Esma|Didem|Nazlı|Buse|Dilan|Hande|Sena|Beyza|Eda|"
          u"Özge|Canan|Güler|Aslı|Deniz|Zerrin|Hilal|Şeyma|Ümran|Çiğdem|Gökçe|İlknur|Nihal");

// Only a patient's father's name is drawn from this list.
const QStringList menNames =
    words(u"Mehmet|Mustafa|Ahmet|Ali|Hüseyin|Hasan|İbrahim|İsmail|Osman|Yusuf|Murat|Ömer|Ramazan|"
          u"Halil|Süleyman|Abdullah|Mahmut|Recep|Salih|Fatih|Kadir|Emre|Hakan|Serkan|Burak|Kemal|"
          u"Cengiz|Orhan|Erkan|Şükrü|Uğur|Oğuz|Tuncay|Yaşar|Veli|Cemal|Bayram|Erdal|Gökhan|Çetin|"
          u"İlhan|Ünal|Sinan|Tayfun|Özkan|Levent");

// Used for patients' surnames and for the surnames of people booked in the calendar who are not
// yet patients.
const QStringList surnames =
    words(u"Yılmaz|Kaya|Demir|Şahin|Çelik|Yıldız|Yıldırım|Öztürk|Aydın|Özdemir|Arslan|Doğan|"
          u"Kılıç|Aslan|Çetin|Kara|Koç|Kurt|Özkan|Şimşek|Polat|Özcan|Korkmaz|Çakır|Erdoğan|Yavuz|"
          u"Can|Acar|Şen|Aktaş|Güler|Yalçın|Güneş|Bozkurt|Bulut|Keskin|Ünal|Turan|Gül|Özer|Işık|"
          u"Kaplan|Avcı|Sarı|Tekin|Taş|Köse|Yüksel|Ateş|Aksoy|Ekinci|Çiftçi|Uçar|Tunç|Erdem|"
          u"Karaca|Akın|Başaran|Güven|Oral|Sönmez|Duman|Kocabaş|Altun|Bilgin|İnce|Uysal|Akgün|"
          u"Gündüz|Tuna|Durmaz|Eren|Kaçar|Ölmez|Irmak|İşcan|Uzun|Ağaoğlu|Gökçe|Karakaya|Çınar|"
          u"Ayhan|Tosun|Bayram|Savaş|Dağ|Şeker|Önal|Sağlam");

// Each entry ends an address in the form "street No:n D:n district", so every entry keeps its own
// "district/city" form.
const QStringList districts =
    words(u"Çankaya/Ankara|Keçiören/Ankara|Yenimahalle/Ankara|Etimesgut/Ankara|Mamak/Ankara|"
          u"Sincan/Ankara|Altındağ/Ankara|Gölbaşı/Ankara|Pursaklar/Ankara|Polatlı/Ankara");

// The first part of each generated address, followed by a building number and a door number.
const QStringList streets =
    words(u"Atatürk Cad.|Cumhuriyet Cad.|İnönü Cad.|Gazi Mustafa Kemal Bulvarı|Şehit Er Sok.|"
          u"Gül Sok.|Lale Sok.|Menekşe Sok.|Çınar Sok.|Ihlamur Sok.|Kardelen Sok.|Papatya Sok.|"
          u"Zafer Mah. 12. Sok.|Yıldırım Beyazıt Cad.|Fatih Sultan Mehmet Bulvarı|Bağlar Sok.");

// Drawn for every patient's occupation and, for married patients only, for the spouse's occupation
// too.
const QStringList occupations =
    words(u"Ev Hanımı|Öğretmen|Memur|Hemşire|Mühendis|Muhasebeci|Avukat|Öğrenci|Satış Temsilcisi|"
          u"Serbest Meslek|Doktor|Eczacı|Bankacı|Kuaför|İşçi|Emekli");

// Filled into the patient's "where did you hear of us" column, one entry per patient.
const QStringList referralSources =
    words(u"İnternet|Tavsiye|Arkadaş|Akraba|Sosyal Medya|Eski Hasta|Tabela|Diğer Doktor");

// About seven in ten admissions carry one of these as their note; a completed visit without one
// draws another here for its examination complaint. Walk-in calendar bookings take one too, and
// the benchmark admissions use an entry from this list.
const QStringList complaints =
    words(u"Adet gecikmesi|Kasık ağrısı|Akıntı ve kaşıntı|Gebelik kontrolü|"
          u"Düzensiz adet kanaması|Rutin jinekolojik kontrol|Bulantı, kusma|Smear kontrolü|"
          u"Karın alt bölgesinde ağrı|Spiral kontrolü|Menopoz şikayetleri, sıcak basması|"
          u"Çocuk istemi, 1 yıldır gebe kalamıyor|İdrarda yanma|Memede ağrı ve hassasiyet|"
          u"Ultrason kontrolü|Lekelenme tarzında kanama|Şiddetli adet sancısı|"
          u"Gebelik testi pozitif|Tahlil sonuçlarını göstermek için|Bel ağrısı, kasılma");

// Filled into an examination's physical findings only when the patient is pregnant on that day;
// otherwise the field stays empty.
const QStringList pregnancyFindings =
    words(u"Genel durum iyi, bilinç açık, koopere. Ödem yok.|"
          u"Genel durum iyi. Batın rahat, defans ve rebound yok.|"
          u"TA normal sınırlarda, pretibial ödem yok, batın gebelikle uyumlu.|"
          u"Genel durum iyi. Serviks kapalı, kanama yok.|"
          u"Batın rahat, fundus yüksekliği gebelik haftası ile uyumlu.");

// The ultrasound text of a pregnant patient's examination; it is written to a different column
// from the gynaecology ultrasound.
const QStringList pregnancyUltrasounds =
    words(u"İntrauterin tek canlı gebelik, FKA (+), CRL gebelik haftası ile uyumlu.|"
          u"Tek canlı fetüs, BPD ve FL gebelik haftası ile uyumlu, plasenta fundal, AFI normal.|"
          u"Gestasyonel kese izlendi, yolk sac (+), embriyo henüz seçilmedi.|"
          u"Tek canlı fetüs, baş prezentasyonu, plasenta arka duvar grade 2, AFI 12 cm.|"
          u"Fetal biyometri 50. persentil ile uyumlu, Doppler incelemesi normal.");

// The ultrasound text of an examination of a patient who is not pregnant that day.
const QStringList gynaecologyUltrasounds =
    words(u"Uterus normal boyutta, endometrium 8 mm, overler doğal görünümde.|"
          u"Uterus AV, myometrium homojen, sağ overde 25 mm basit kist.|"
          u"Uterus fundusta 18 mm subseröz myom, overler doğal.|"
          u"Endometrium 12 mm, sol overde korpus luteum izlendi.|"
          u"Bilateral overler polikistik görünümde, endometrium 6 mm.|"
          u"RİA kavite içinde yerinde izlendi, endometrium ince.");

// Drawn only for patients who are not pregnant on the day of the examination.
const QStringList contraceptions = words(u"Yok|RİA|Kondom|OKS");

// The cervix finding of an examination of a patient who is not pregnant.
const QStringList cervixFindings = words(u"Doğal|Ektropion|Hiperemik");

// One treatment is drawn per completed examination and goes into the pregnancy or the gynaecology
// result column, and into the epicrisis when there is one.
const QStringList treatments = words(u"Folik asit başlandı, 4 hafta sonra kontrol.|"
                                     u"Medikal tedavi verildi, 10 gün sonra kontrol önerildi.|"
                                     u"Rutin gebelik takibi, 4 hafta sonra kontrol.|"
                                     u"Tahliller istendi, sonuçlarla kontrole gelecek.|"
                                     u"Vajinal tedavi verildi, eşine de tedavi önerildi.|"
                                     u"Smear alındı, sonuç için telefonla aranacak.|"
                                     u"Demir ve vitamin desteği başlandı, 2 hafta sonra kontrol.|"
                                     u"Kontrol ultrasonu 3 ay sonra önerildi.");

// About six in ten examinations get one of these as their note, and about three in ten
// prescriptions get one too.
const QStringList notes =
    words(u"Hasta bilgilendirildi.|Kontrole gelecek.|Sonuçlar hastaya anlatıldı.|"
          u"Eşi ile birlikte geldi.|Tahlil sonuçları normal.|Randevu verildi.|"
          u"İlaç alerjisi sorgulandı, yok.|Bir sonraki kontrolde NST yapılacak.");

// Written to the drug list upper-cased, with the first word kept as the active ingredient and the
// first ten entries marked favourite. A prescription draws between one and four different
// upper-cased names until it has them, so this list must keep at least four distinct names.
const QStringList drugs =
    words(u"Folik Asit 5 mg tablet|Demir(II) Sülfat 80 mg tablet|"
          u"Progesteron 200 mg vajinal kapsül|Metronidazol 500 mg tablet|"
          u"Klotrimazol %1 vajinal krem|Flukonazol 150 mg kapsül|"
          u"Amoksisilin + Klavulanik Asit 1000 mg tablet|Parasetamol 500 mg tablet|"
          u"Naproksen Sodyum 550 mg tablet|Ferröz Glisin Sülfat damla|"
          u"Didrogesteron 10 mg tablet|Sefuroksim Aksetil 500 mg tablet|"
          u"Nitrofurantoin 100 mg kapsül|Fosfomisin Trometamol 3 g granül|"
          u"Levonorgestrel + Etinilestradiol tablet|Medroksiprogesteron Asetat 10 mg tablet|"
          u"Kalsiyum + D3 Vitamini efervesan tablet|Doksilamin + Piridoksin tablet|"
          u"Metformin 850 mg tablet|Klomifen Sitrat 50 mg tablet|Letrozol 2,5 mg tablet|"
          u"D3 Vitamini 50.000 IU kapsül|Omega-3 yumuşak kapsül|Gebelik multivitamini tablet|"
          u"Ornidazol 500 mg tablet|İbuprofen 400 mg tablet|Butilskopolamin 10 mg draje|"
          u"Traneksamik Asit 500 mg tablet|Mikonazol Nitrat vajinal ovül|Estradiol 2 mg tablet");

// The amount column of each prescription line, drawn independently of the drug it is written with.
const QStringList doses = words(u"1 Kutu|2 Kutu|3 Kutu|1 Tüp|1 Şişe|1 Adet");

// How each prescribed drug is taken; one entry per prescription line.
const QStringList usages =
    words(u"Günde 1 kez 1 tablet|Günde 2 kez 1 tablet (sabah-akşam)|"
          u"Günde 3 kez 1 tablet (tok karnına)|Akşam yatarken 1 adet vajinal|Tek doz|"
          u"Günde 1 kez 1 kapsül (kahvaltıdan sonra)|Ağrı oldukça, günde en fazla 3 kez|"
          u"Haftada 1 kez 1 kapsül");

// "KREDİ KARTI " carries its trailing blank, as the ledger offers it; cash and card, the
// usual ways to pay, count twice.
const QStringList paymentTypes = {QStringLiteral("NAKİT"), QStringLiteral("KREDİ KARTI "),
                                  QStringLiteral("HAVALE/EFT"), QStringLiteral("NAKİT"),
                                  QStringLiteral("KREDİ KARTI ")};

// Each generated chat message takes one of these at random, whichever workstation sends it.
const QStringList chatMessages =
    words(u"Sıradaki hastayı alabilir miyiz?|Hocam laboratuvar sonuçları geldi.|"
          u"Bir sonraki hasta 10 dakika gecikecekmiş.|Tamam, gönderebilirsin.|"
          u"Yeni hasta kaydı yapıldı, bekleme salonunda.|Öğle arası 13:00'te.|"
          u"Ultrason cihazı hazır mı?|Hastanın eşi de içeri girmek istiyor.|"
          u"Randevu listesini kontrol eder misin?|Kontrol hastası geldi.|"
          u"Çay ister misiniz?|Telefon var, hasta yakını arıyor.|Tamamdır, teşekkürler.|"
          u"Reçete yazıcısında kağıt bitti.|Bugünkü son hasta bu.");

// Price is in whole lira and converted with Money::fromLira; an empty colour is stored as NULL.
// Position plus one is the service number, and the generator's service indexes follow this order,
// so entries may be added at the end but not reordered.
const QList<ServiceDefinition> services = {
    {QStringLiteral("Poliklinik Muayene"), 1500, QString()},
    {QStringLiteral("Poliklinik Kontrol"), 0, QString()},
    {QStringLiteral("Gebelik Takibi"), 1200, QStringLiteral("#FFE4E1")},
    {QStringLiteral("Jinekolojik Muayene"), 1500, QStringLiteral("#E0F0FF")},
    {QStringLiteral("Detaylı USG"), 2500, QStringLiteral("#FFF3C4")},
    {QStringLiteral("Smear Testi"), 800, QStringLiteral("#E2F5E1")},
    {QStringLiteral("NST"), 600, QStringLiteral("#F0E6FF")},
    {QStringLiteral("Spiral Uygulaması"), 2000, QStringLiteral("#FDE2C8")},
};

// Built once by a lambda at static initialisation, so the list is complete before any generator
// code reads it.
const QList<Diagnosis> diagnoses = [] {
    QList<Diagnosis> result;
    // The generator treats codes beginning with "O" or "Z3" as obstetric and all others as
    // gynaecological, so that is how a new entry here gets sorted.
    const QStringList rows =
        words(u"N70.0=Akut salpenjit ve ooforit|N70.1=Kronik salpenjit ve ooforit|"
              u"N71.0=Uterusun akut enflamatuvar hastalığı|N72=Serviksin enflamatuvar hastalığı|"
              u"N73.9=Kadın pelvik enflamatuvar hastalığı, tanımlanmamış|"
              u"N75.0=Bartolin bezi kisti|N75.1=Bartolin bezi apsesi|N76.0=Akut vajinit|"
              u"N76.1=Subakut ve kronik vajinit|N76.2=Akut vulvit|"
              u"N80.0=Uterus endometriozisi|N80.1=Over endometriozisi|N81.1=Sistosel|"
              u"N81.2=Tam olmayan uterovajinal prolapsus|N83.0=Foliküler over kisti|"
              u"N83.1=Korpus luteum kisti|N83.2=Diğer ve tanımlanmamış over kistleri|"
              u"N84.0=Uterus korpusu polipi|N84.1=Serviks uteri polipi|"
              u"N85.0=Endometriyal glandüler hiperplazi|N86=Serviks uteri erozyonu ve ektropiyonu|"
              u"N87.0=Serviksin hafif displazisi|N89.8=Vajinanın diğer enflamatuvar olmayan "
              u"bozuklukları|N91.1=Sekonder amenore|N91.2=Amenore, tanımlanmamış|"
              u"N92.0=Düzenli siklusla aşırı ve sık menstruasyon|"
              u"N92.1=Düzensiz siklusla aşırı ve sık menstruasyon|"
              u"N93.9=Anormal uterus veya vajina kanaması, tanımlanmamış|"
              u"N94.3=Premenstrüel gerginlik sendromu|N94.6=Dismenore, tanımlanmamış|"
              u"N95.1=Menopoz ve kadın klimakterik durumları|N97.9=Kadın infertilitesi, "
              u"tanımlanmamış|N39.0=İdrar yolu enfeksiyonu, yeri tanımlanmamış|"
              u"N60.1=Memenin yaygın kistik mastopatisi|N64.4=Mastodini|"
              u"D25.9=Uterus leiomiyomu, tanımlanmamış|E28.2=Polikistik over sendromu|"
              u"B37.3=Vulva ve vajina kandidiyazisi|A59.0=Ürogenital trikomoniyazis|"
              u"R10.2=Pelvik ve perineal ağrı|O00.9=Ektopik gebelik, tanımlanmamış|"
              u"O02.1=Missed abortus|O03.9=Spontan düşük, tam, komplikasyonsuz|"
              u"O13=Gebeliğin yol açtığı hipertansiyon|O14.9=Preeklampsi, tanımlanmamış|"
              u"O20.0=Düşük tehdidi|O21.0=Hafif hiperemezis gravidarum|"
              u"O23.4=Gebelikte idrar yolu enfeksiyonu, tanımlanmamış|"
              u"O24.4=Gebelikte ortaya çıkan diabetes mellitus|O26.8=Gebeliğe bağlı diğer "
              u"tanımlanmış durumlar|O30.0=İkiz gebelik|O36.5=Fetal büyüme yetersizliğinde anneye "
              u"bakım|O47.0=37. haftadan önce yalancı doğum ağrıları|O48=Uzamış gebelik|"
              u"O99.0=Gebeliği komplike eden anemi|O82=Sezaryen ile tek doğum|"
              u"Z01.4=Jinekolojik muayene (genel) (rutin)|Z12.4=Serviks kanseri tarama "
              u"muayenesi|Z30.0=Kontrasepsiyonla ilgili genel danışmanlık|Z30.1=Rahim içi araç "
              u"yerleştirilmesi|Z30.5=Rahim içi araç kontrolü|Z31.6=Üremeyle ilgili genel "
              u"danışmanlık|Z32.0=Gebelik, henüz doğrulanmamış|Z32.1=Gebelik doğrulandı|"
              u"Z34.0=Normal ilk gebeliğin gözetimi|Z34.8=Diğer normal gebeliklerin gözetimi|"
              u"Z35.9=Yüksek riskli gebeliğin gözetimi, tanımlanmamış|Z36.9=Antenatal tarama, "
              u"tanımlanmamış|Z39.2=Rutin doğum sonrası izlem");
    for (const QString &row : rows) {
        // Everything before the first '=' is the code and everything after it the description, so
        // a description may itself contain '='.
        const qsizetype split = row.indexOf(u'=');
        result.append({row.left(split), row.mid(split + 1)});
    }
    return result;
}();

} // namespace ClinicVocabulary
