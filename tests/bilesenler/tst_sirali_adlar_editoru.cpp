/*
 * Drives the ordered-name editor against a fake server and checks what the user sees, what the
 * list holds and which requests go out. Creating an editor for clothing criteria, roll calls or
 * leave kinds starts its load, so a test waits until the list exists before reading it. Edits then
 * go through the editor's methods, its dialogs or real presses. Notices, the list in short text
 * form and the recorded PUT bodies are the evidence. The cases cover saving, edits during a save,
 * deletion, the last open item, layout and a failed load.
 */
#include "bilesenler/sirali_adlar.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ogrenciler/sirali_adlar_modeli.h"
#include "test_kaydi.h"
#include "tests/ekranlar/yardimci_basma.h"
#include "tests/ekranlar/yardimci_pencere.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using Json = SahteSunucu::Json;

namespace {

// Short form of the list for comparing: the name, "-" when switched off, then ":" and the gender
// if there is one, so a switched-off Makyaj reads "Makyaj-:K". It dereferences the list, so call
// it only once the load has finished.
QStringList adlar(const SiraliAdlar &e)
{
    QStringList s;
    for (const sirali_adlar::Ad &a : *e.adlar())
        s.append(a.ad + (a.aktif ? QString() : QStringLiteral("-")) + (a.cinsiyet ? QLatin1Char(':') + *a.cinsiyet : QString()));
    return s;
}

// Answers the name dialog with a text.
void adSorusunuYanitla(const QString &metin)
{
    // QVERIFY leaves only this helper, not the calling test, so callers go on to check the outcome
    // of the answer themselves.
    QDialog *d = pencereyiBekle(QStringLiteral("ad_sor"));
    QVERIFY(d);
    d->findChild<QLineEdit *>()->setText(metin);
    tikla(d, QStringLiteral("tamam"));
}

} // namespace

// QtTest runs the private slots as tests and feeds those with a matching _data slot once per row.
// Each test builds its own OgrenciOrtami, so requests and edits do not carry over.
class TstSiraliAdlarEditoru : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void kriterlerYuklenirVeKaydedilir()
    {
        OgrenciOrtami o;
        auto *e = SiraliAdlar::kriterler(o.pencere.get());
        QTRY_VERIFY(e->adlar());
        QCOMPARE(adlar(*e), (QStringList{"Saç", "Sakal tıraşı:E", "Makyaj:K", "Ayakkabı", "Kravat-"}));
        QCOMPARE(e->ekleDugmesi()->text(), QStringLiteral("Kriter ekle"));
        QVERIFY(!e->kaydetDugmesi()->isEnabled());

        // The lower-case "makyaj" collides with the loaded "Makyaj", so duplicates are found
        // regardless of case. The refused name adds nothing: the next addition brings the list
        // from 5 to 6.
        e->ekle();
        adSorusunuYanitla(QStringLiteral("makyaj"));
        QTRY_COMPARE(sonBildirim(e), QStringLiteral("\"makyaj\" zaten listede."));
        e->ekle();
        adSorusunuYanitla(QStringLiteral("  Bıyık  "));
        QTRY_COMPARE(e->adlar()->size(), 6);
        // The spaces around the name are gone, and the new item stands behind the four active ones
        // but before the switched-off Kravat, hence index 4.
        QCOMPARE(adlar(*e)[4], QStringLiteral("Bıyık:E"));
        QVERIFY(e->kaydetDugmesi()->isEnabled());
        // The target counts gaps in the list before the move, so 6 is the end of six items. Saç
        // goes last, which makes Makyaj index 1 for the next line. Switching it off does not move
        // it.
        e->tasi(0, 6);
        e->aktifAyarla(1, false);
        e->kaydet();
        QTRY_COMPARE(sonBildirim(e), QStringLiteral("Kaydedildi."));
        // The dumped text is compared, so key order counts too. The new item goes without an id,
        // and a missing gender is written as null.
        QCOMPARE(o.govde(o.istekler("PUT", "/v1/yonetim/kiyafet/kriterler").front()).dump(),
                 std::string(R"({"kriterler":[{"id":"kr-2","ad":"Sakal tıraşı","aktif":true,"cinsiyet":"E"},)"
                             R"({"id":"kr-3","ad":"Makyaj","aktif":false,"cinsiyet":"K"},)"
                             R"({"id":"kr-4","ad":"Ayakkabı","aktif":true,"cinsiyet":null},)"
                             R"({"ad":"Bıyık","aktif":true,"cinsiyet":"E"},)"
                             R"({"id":"kr-5","ad":"Kravat","aktif":false,"cinsiyet":null},)"
                             R"({"id":"kr-1","ad":"Saç","aktif":true,"cinsiyet":null}]})"));
        // The reload puts the active ones first again and clears the changes.
        QTRY_COMPARE(adlar(*e), (QStringList{"Sakal tıraşı:E", "Ayakkabı", "Bıyık:E", "Saç", "Makyaj-:K", "Kravat-"}));
        QVERIFY(!e->degisti());
        QVERIFY(!e->kaydetDugmesi()->isEnabled());
    }

    // A hand ticks one row and then the next 250 ms later: both ticks are
    // the user's, and both stay for "Kaydet". What the first tick rebuilt
    // in place of the second row is the same row, not one that moved in.
    void ikiSatirArdArda_data()
    {
        QTest::addColumn<int>("araMs");
        QTest::newRow("120 ms") << 120;
        QTest::newRow("250 ms") << 250;
    }
    void ikiSatirArdArda()
    {
        QFETCH(int, araMs);
        PencereDuzeni::kur();
        OgrenciOrtami o;
        auto *e = SiraliAdlar::kriterler(o.pencere.get());
        o.pencere->resize(700, 600);
        e->resize(o.pencere->size());
        e->show();
        QVERIFY(QTest::qWaitForWindowExposed(o.pencere.get()));
        QTRY_VERIFY(e->adlar());
        const QStringList once = adlar(*e);
        // Finds the tick box of the visible row with the given index, or null if there is none.
        // Hidden rows are skipped, so a row that no longer shows cannot be picked.
        const auto anahtar = [e](int i) {
            QList<QCheckBox *> l;
            for (SiraliAdSatiri *s : e->findChildren<SiraliAdSatiri *>()) {
                if (s->isVisible() && s->sira() == i)
                    return s->findChild<QCheckBox *>(QStringLiteral("aktif"));
            }
            // The cast gives both returns the type QCheckBox *, which the lambda's deduced return
            // type needs.
            return static_cast<QCheckBox *>(nullptr);
        };
        duzenlensin();
        QCheckBox *ilk = anahtar(0);
        QCheckBox *ikinci = anahtar(1);
        QVERIFY(ilk && ikinci);
        // The first tick rebuilds the rows: the hand presses where the second
        // row's tick stood.
        QWidget *pencere = o.pencere.get();
        // Both points are worked out in window coordinates before the first press. The second
        // press therefore depends on the place alone and not on the old box, which may be gone by
        // then.
        elleBas({{pencere, ilk->mapTo(pencere, ilk->rect().center())}, {pencere, ikinci->mapTo(pencere, ikinci->rect().center())}},
                araMs);
        // Both rows keep their places though switched off, and the other three are unchanged.
        QTRY_COMPARE(adlar(*e), (QStringList{"Saç-", "Sakal tıraşı-:E", once[2], once[3], once[4]}));
    }

    void yoklamaTurleriSilinir()
    {
        OgrenciOrtami o;
        auto *e = SiraliAdlar::yoklamaTurleri(o.pencere.get());
        QTRY_VERIFY(e->adlar());
        QCOMPARE(adlar(*e), (QStringList{"Sabah", "Giriş", "Etüt", "Yatış"}));
        e->ekle();
        adSorusunuYanitla(QStringLiteral("Gece"));
        QTRY_COMPARE(e->adlar()->size(), 5);
        // Gece follows the four loaded kinds, so its index is 4. It was never saved, which is why
        // the question speaks of taking it off the list.
        e->sil(4);
        QDialog *soru = pencereyiBekle(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("\"Gece\" silinsin mi?"));
        QCOMPARE(soru->findChild<QLabel *>(QStringLiteral("metin"))->text(),
                 QStringLiteral("Henüz kaydedilmemiş yoklama listeden çıkarılacak."));
        tikla(soru, QStringLiteral("onay"));
        // No call to kaydet() comes before this: confirming the deletion sends the PUT itself.
        QTRY_COMPARE(sonBildirim(e), QStringLiteral("Kaydedildi."));
        // Saved at once, without gender keys.
        QCOMPARE(o.govde(o.istekler("PUT", "/v1/yonetim/pansiyon/turler").front()).dump(),
                 std::string(R"({"turler":[{"id":"tur-1","ad":"Sabah","aktif":true},{"id":"tur-2","ad":"Giriş","aktif":true},)"
                             R"({"id":"tur-3","ad":"Etüt","aktif":true},{"id":"tur-4","ad":"Yatış","aktif":true}]})"));
    }

    // The user goes on while "Kaydediliyor…" shows: an item switched off and
    // the new item renamed meanwhile stay so once the save answered, unsaved,
    // with "Kaydet" on; the service holds exactly what was pressed. The next
    // save sends the edits, the new item with the id the first save gave it,
    // so it is not added twice.
    void kayitSurerkenDuzenlenen_data()
    {
        // Picks the editor, the address, the list's key in the body and whether gender keys are
        // expected there.
        QTest::addColumn<bool>("kriter");
        QTest::addRow("kıyafet kriterleri") << true;
        QTest::addRow("pansiyon yoklamaları") << false;
    }
    void kayitSurerkenDuzenlenen()
    {
        QFETCH(bool, kriter);
        OgrenciOrtami o;
        auto *e = kriter ? SiraliAdlar::kriterler(o.pencere.get()) : SiraliAdlar::yoklamaTurleri(o.pencere.get());
        const QString yazma = kriter ? QStringLiteral("/v1/yonetim/kiyafet/kriterler")
                                     : QStringLiteral("/v1/yonetim/pansiyon/turler");
        const std::string anahtar = kriter ? "kriterler" : "turler";
        QTRY_VERIFY(e->adlar());
        const qsizetype sayi = e->adlar()->size();
        e->ekle();
        adSorusunuYanitla(QStringLiteral("Gece"));
        QTRY_COMPARE(e->adlar()->size(), sayi + 1);
        // The place for additions lies just behind the last active item, and Gece has just been
        // put there, so it is one less. With four active items before, Gece is at 4 and the place
        // is now 5.
        const qsizetype yeni = sirali_adlar::eklemeYeri(*e->adlar()) - 1;
        QCOMPARE((*e->adlar())[yeni].ad, QStringLiteral("Gece"));
        // A copy by value, so the later edits to the editor's list leave it as it was when
        // "Kaydet" was pressed.
        const QList<sirali_adlar::Ad> basilan = *e->adlar();

        o.sunucu.yanitlariTut();
        e->kaydet();
        QCOMPARE(e->kaydetDugmesi()->text(), QStringLiteral("Kaydediliyor…"));
        // Once a reply is held back, the request has arrived and its body is fixed. Editing
        // earlier would not prove that the edits came during the save.
        QTRY_COMPARE(o.sunucu.tutulanYanitlar(), 1);
        e->aktifAyarla(0, false);
        e->yenidenAdlandir(int(yeni));
        adSorusunuYanitla(QStringLiteral("Gece yoklaması"));
        QTRY_COMPARE((*e->adlar())[yeni].ad, QStringLiteral("Gece yoklaması"));
        o.sunucu.yanitlariBirak();
        QTRY_COMPARE(sonBildirim(e), QStringLiteral("Kaydedildi."));
        QTRY_VERIFY(!e->kaydediliyor());

        QCOMPARE(o.istekler("PUT", yazma).size(), 1);
        // The expected body is built from the copy, so an edit that slipped into the running save
        // would show as a difference.
        QCOMPARE(o.govde(o.istekler("PUT", yazma).front()).dump(),
                 sirali_adlar::govde(basilan, QString::fromStdString(anahtar), kriter).dump());
        QVERIFY(!(*e->adlar())[0].aktif);
        QCOMPARE((*e->adlar())[yeni].ad, QStringLiteral("Gece yoklaması"));
        // The id from the reply has to reach the item although its name no longer matches the one
        // that was sent.
        QVERIFY((*e->adlar())[yeni].id);
        QVERIFY(e->degisti());
        QVERIFY(e->kaydetDugmesi()->isEnabled());
        QCOMPARE(e->kaydetDugmesi()->text(), QStringLiteral("Kaydet"));

        e->kaydet();
        QTRY_COMPARE(o.istekler("PUT", yazma).size(), 2);
        QTRY_VERIFY(!e->degisti());
        QVERIFY(!acikPencere(QStringLiteral("ortak_cakisma")));
        const Json son = o.govde(o.istekler("PUT", yazma).back())[anahtar];
        QCOMPARE(qsizetype(son.size()), sayi + 1);
        // With the count unchanged and an id on each entry, the second save updates Gece instead
        // of adding it again.
        QVERIFY(std::all_of(son.begin(), son.end(), [](const Json &a) { return a.contains("id"); }));
    }

    void sonAcikKalmali()
    {
        OgrenciOrtami o;
        auto *e = SiraliAdlar::izinTurleri(o.pencere.get());
        QTRY_VERIFY(e->adlar());
        QCOMPARE(e->ekleDugmesi()->text(), QStringLiteral("İzin türü ekle"));
        e->aktifAyarla(1, false);
        // With index 1 off, index 0 is the last open kind. The refusal comes at once, with a
        // notice and without the question, so nothing needs waiting for.
        e->sil(0);
        QCOMPARE(sonBildirim(e), QStringLiteral("En az bir izin türü açık kalmalı; önce başka bir izin türü ekleyin."));
        QVERIFY(!acikPencere(QStringLiteral("ortak_soru")));
        // Switching off the last open kind is allowed while editing; only saving is refused.
        e->aktifAyarla(0, false);
        e->kaydet();
        QCOMPARE(sonBildirim(e), QStringLiteral("En az bir izin türü açık olmalı."));
        // An absent request cannot be waited for, so the event loop gets 50 ms in which a wrongly
        // sent one would turn up.
        QTest::qWait(50);
        QVERIFY(o.istekler("PUT", "/v1/yonetim/pansiyon/izin-turleri").isEmpty());
        QVERIFY(e->degisti());
    }


    // The editor on a scrolling settings page, its rows made again by an
    // edit: before control returns every row shows inside the editor, and
    // the page holds the editor whole. A busy machine may paint or measure
    // the page before the event loop turns again.
    void sayfadaAyniTurdaYerlesir()
    {
        OgrenciOrtami o;
        auto *kaydirma = new QScrollArea(o.pencere.get());
        kaydirma->setWidgetResizable(true);
        auto *sayfa = new QWidget;
        auto *d = new QVBoxLayout(sayfa);
        d->addWidget(new QLabel(QStringLiteral("Kıyafet Kriterleri"), sayfa));
        auto *e = SiraliAdlar::kriterler(sayfa);
        d->addWidget(e);
        d->addStretch();
        // The scroll area takes ownership of the page, and its layout is filled before this so
        // that the size is known.
        kaydirma->setWidget(sayfa);
        kaydirma->setGeometry(0, 0, 700, 300);
        kaydirma->show();
        QTRY_VERIFY(e->adlar());
        // Lets the first layout settle, so that the checks below measure only the effect of the
        // edit.
        QTRY_VERIFY(e->height() >= e->minimumSizeHint().height());
        // From here on nothing may wait or process events: plain checks replace the QTRY macros,
        // as a turn of the event loop would let a late layout pass.
        e->aktifAyarla(4, true);
        // Problems are gathered instead of stopping at the first, so one failure names each
        // misplaced row and both heights.
        QStringList sorunlar;
        for (SiraliAdSatiri *s : e->satirlar()) {
            if (!s->isVisible() || !e->rect().contains(QRect(s->mapTo(e, QPoint()), s->size())))
                sorunlar << QStringLiteral("satır %1 yerinde değil").arg(s->sira());
        }
        if (e->height() < e->minimumSizeHint().height())
            sorunlar << QStringLiteral("editör %1 px, en az %2 px").arg(e->height()).arg(e->minimumSizeHint().height());
        if (sayfa->height() < sayfa->minimumSizeHint().height())
            sorunlar << QStringLiteral("sayfa %1 px, en az %2 px").arg(sayfa->height()).arg(sayfa->minimumSizeHint().height());
        QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(QStringLiteral("; "))));
    }

    void ilkYuklemeHatasi()
    {
        OgrenciOrtami o;
        // Set before the editor is created, because that starts the load. The reply is valid JSON,
        // but its item has no id.
        o.sunucu.oncele("GET", "/v1/kiyafet/kriterler", [](const SahteSunucu::Istek &, SahteSunucu &) {
            return SahteSunucu::Yanit::json(Json::parse(R"({"kriterler": [{"ad": "Saç", "aktif": true}]})"));
        });
        auto *e = SiraliAdlar::kriterler(o.pencere.get());
        QTRY_VERIFY(e->hata());
        QCOMPARE(*e->hata(), QStringLiteral("Beklenmeyen bir hata oluştu."));
        // A reply that cannot be used leaves no list at all, not a partly filled one.
        QVERIFY(!e->adlar());
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included here, after
// it.
KAVROLA_TEST(TstSiraliAdlarEditoru)
#include "tst_sirali_adlar_editoru.moc"
