/*
 * Builds the shared widgets, mostly in real windows, and checks what the user would meet: label
 * texts, palette colours, drawn pixels, geometry and the answers that questions return. Most tests
 * stand alone and drop their widgets at the end of the slot, but the theme and the version text in
 * program_bilgisi are global. A test that changes one of these puts it back before it ends, since
 * later tests count on the light theme. Questions and notices are found again by object name, so
 * those names are part of what is tested. Where a result comes through the event loop, the test
 * waits for it instead of reading it at once.
 */
#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/marka_parcalari.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yonetim_parcalari.h"
#include "cekirdek/ortak/program_bilgisi.h"
#include "test_kaydi.h"
#include "tests/ekranlar/yardimci_karsitlik.h"
#include "tests/ekranlar/yardimci_ortam.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>

namespace {

// Looks at direct children of the window alone, so a notice placed inside a dialog or a nested
// widget is not found here. A notice that is hidden but still exists is left out. The window has
// to be shown first, because a child of a hidden window does not count as visible and the list
// would be empty.
QList<QWidget *> bildirimler(QWidget *pencere)
{
    QList<QWidget *> sonuc;
    for (QWidget *w : pencere->findChildren<QWidget *>(QStringLiteral("ortak_bildirim"), Qt::FindDirectChildrenOnly)) {
        if (w->isVisible())
            sonuc << w;
    }
    return sonuc;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row. A failing check returns from the slot at once, so
// whatever stands after it, clean-up included, is skipped.
class TstOrtak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Resources linked in from a static library do not register themselves; this call does it
        // by hand, before anything that may read them.
        Q_INIT_RESOURCE(varliklar);
        AppTheme::yaziTipleriniKaydet();
        // The light theme is the starting point for the whole run: eylemsizYumusakDugme, for one,
        // compares with the light colours without setting the theme itself.
        AppTheme::uygula(false);
    }

    // Texts that the shared controls colour themselves follow a switch of
    // the theme while they are shown.
    void temaDegisimineUyulur()
    {
        QWidget pencere;
        auto *d = new QVBoxLayout(&pencere);
        auto *ust = new UstBaslik(QStringLiteral("okul"), QStringLiteral("Başlık"));
        auto *bolum = new SectionLabel(QStringLiteral("Şifre"), Ikon::kilit);
        auto *kutu = new BilgiKutusu(QStringLiteral("Uyarı"), QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi);
        QLabel *soluk = ortak::etiket(QStringLiteral("Açıklama"), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, nullptr);
        QLabel *yazi = parca::yazi(QStringLiteral("Kalıcı silme"), 17, 800);
        QLabel *ipucu = parca::ipucu(QStringLiteral("Her biri yazılı onay ister."), 12.5);
        QFrame *ayrac = ortak::ayrac(nullptr);
        QFrame *dikey = ortak::ayrac(nullptr, Qt::Vertical);
        // A vertical rule in a vertical layout gets a length of its own here, so that there is a
        // middle to sample below.
        dikey->setFixedHeight(20);
        QLabel *tonlu = ortak::duzEtiket(QStringLiteral("Hepsi alındı"), AppTheme::yazi(14), nullptr);
        ortak::tonRengiVer(tonlu, QColor::fromRgba(AppTheme::yesil));
        auto *simge = new QLabel;
        // The later picture takes the place of the earlier one, at a switch too.
        ortak::ikonVer(simge, Ikon::geri, 20, ortak::TemaRengi::yazi);
        ortak::ikonVer(simge, Ikon::ileri, 20, ortak::TemaRengi::ikincilYazi);
        // The widgets made without a parent are handed to the window by addWidget, which also sees
        // to their deletion. The element type is written out because the pointers have different
        // types and no common one could be deduced.
        for (QWidget *w : std::initializer_list<QWidget *>{ust, bolum, kutu, soluk, yazi, ipucu, ayrac, dikey, tonlu, simge})
            d->addWidget(w);
        pencere.show();
        // A colour of its own given after the label was shown stays through
        // a switch, which styles the label afresh.
        QLabel *sabit = ortak::duzEtiket(QStringLiteral("Fazla"), AppTheme::yazi(14), nullptr);
        d->addWidget(sabit);
        // A widget added to the layout of a window already on screen is shown through a queued
        // call. The event loop has to turn once here, or the colour would be given before the
        // label is shown.
        QTest::qWait(0);
        const QColor kirmizi = QColor::fromRgba(0xFFD2453B);
        ortak::renkVer(sabit, kirmizi);
        // Finds the label with this text under the widget, or the widget itself, which
        // findChildren does not return. The cast gives null for a widget that is no label, hence
        // the test of l. With no match the colour is invalid, so a missing or changed text fails
        // the comparison too.
        auto renk = [](QWidget *w, const QString &metin) {
            QList<QLabel *> etiketler = w->findChildren<QLabel *>();
            etiketler << qobject_cast<QLabel *>(w);
            for (QLabel *l : etiketler) {
                if (l && l->text() == metin)
                    return l->palette().color(QPalette::WindowText);
            }
            return QColor();
        };
        // Dark comes first because the run starts in light: that way both rounds are real
        // switches, and the last one leaves the light theme for the tests that follow.
        for (bool koyu : {true, false}) {
            AppTheme::uygula(koyu);
            const TemaRenkleri r = AppTheme::renkler(koyu);
            QCOMPARE(renk(ust, QStringLiteral("OKUL")), r.vurguYazi);
            QCOMPARE(renk(bolum, QStringLiteral("ŞİFRE")), r.ikincilYazi);
            // A tinted text is not compared with the hue it was given but with what onTint makes
            // of that hue in the current theme, so the expected colour is worked out afresh in
            // each round.
            QCOMPARE(renk(kutu, QStringLiteral("Uyarı")), AppColors::onTint(koyu, QColor::fromRgba(AppTheme::kehribar)));
            QCOMPARE(renk(soluk, QStringLiteral("Açıklama")), r.ikincilYazi);
            QCOMPARE(renk(yazi, QStringLiteral("Kalıcı silme")), r.yazi);
            QCOMPARE(renk(ipucu, QStringLiteral("Her biri yazılı onay ister.")), r.ikincilYazi);
            QCOMPARE(renk(tonlu, QStringLiteral("Hepsi alındı")), AppColors::onTint(koyu, QColor::fromRgba(AppTheme::yesil)));
            // The one text here whose expected colour is the same in both rounds.
            QCOMPARE(renk(sabit, QStringLiteral("Fazla")), kirmizi);
            // The icon is drawn again in the new variant's colour.
            const QImage ikon = simge->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
            // Takes the first fully opaque pixel, since the smoothed edges of the drawing carry
            // partial alpha. Both loops stop once it is found; a picture with no such pixel leaves
            // the colour invalid and fails the check. The colour expected is that of the second
            // ikonVer call, not of the first.
            QColor opak;
            for (int y = 0; y < ikon.height() && !opak.isValid(); ++y) {
                for (int x = 0; x < ikon.width() && !opak.isValid(); ++x) {
                    if (qAlpha(ikon.pixel(x, y)) == 255)
                        opak = QColor::fromRgb(ikon.pixel(x, y));
                }
            }
            QCOMPARE(opak, r.ikincilYazi);
            // The rule is the faint border laid over the page, in either
            // theme; a sunken frame drew a light line at night.
            for (QFrame *f : {ayrac, dikey}) {
                const QImage resim = f->grab().toImage();
                const bool yatay = f == ayrac;
                // Index of the middle pixel across the rule: a thickness of 5 gives 2, a thickness
                // of 2 gives 0.
                const int orta = ((yatay ? f->height() : f->width()) - 1) / 2;
                // Reads the pixel d steps across the rule, half way along its length, so the same
                // code serves the horizontal and the vertical one.
                const auto nokta = [&](int d) {
                    return QColor(yatay ? resim.pixel(resim.width() / 2, d) : resim.pixel(d, resim.height() / 2));
                };
                // The background is read beside the line: at 0 normally, at 1 when the line itself
                // is at 0. The frame must therefore be at least two pixels thick.
                const QColor zemin = nokta(orta == 0 ? 1 : 0);
                const QColor cizgi = nokta(orta);
                const double a = r.inceKenar.alphaF();
                // Ordinary alpha blending of one channel. With an alpha of 0.1, black over white
                // gives 255 * 0.9 = 229.5, and the tolerance of 2 accepts 228 to 231.
                const auto karisim = [&](int z, int k) { return z * (1 - a) + k * a; };
                // Needed beside the blend checks: for a very faint border, a line not drawn at all
                // could still fall within their tolerance.
                QVERIFY(cizgi != zemin);
                QVERIFY(std::abs(cizgi.red() - karisim(zemin.red(), r.inceKenar.red())) <= 2);
                QVERIFY(std::abs(cizgi.green() - karisim(zemin.green(), r.inceKenar.green())) <= 2);
                QVERIFY(std::abs(cizgi.blue() - karisim(zemin.blue(), r.inceKenar.blue())) <= 2);
            }
        }
    }

    // A chip given the width it asks for shows its whole text.
    void cipMetniSigar_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("boyut");
        QTest::addColumn<bool>("ikonlu");
        QTest::newRow("yönetici") << QStringLiteral("YÖNETİCİ") << 10.5 << false;
        QTest::newRow("ikonlu") << QStringLiteral("Taslak · 3 değişiklik") << 11.0 << true;
        QTest::newRow("küçük") << QStringLiteral("iİıI şŞ") << 9.5 << false;
    }
    void cipMetniSigar()
    {
        QFETCH(QString, metin);
        QFETCH(double, boyut);
        QFETCH(bool, ikonlu);
        SoftChip tam(metin, QColor::fromRgba(AppTheme::vurgu), ikonlu ? std::optional<Ikon>(Ikon::saat) : std::nullopt,
                     boyut);
        tam.resize(tam.sizeHint());
        SoftChip genis(metin, QColor::fromRgba(AppTheme::vurgu), ikonlu ? std::optional<Ikon>(Ikon::saat) : std::nullopt,
                       boyut);
        // With 80 pixels to spare nothing needs cutting, so this chip serves as the reference
        // picture.
        genis.resize(tam.sizeHint() + QSize(80, 0));
        // The chip at its own width draws what the wide one draws, no more
        // than the trailing room differing.
        const QImage a = tam.grab().toImage();
        // Cropped to the narrow chip's size, so that both pictures can be compared pixel by pixel
        // from the left edge.
        const QImage b = genis.grab().toImage().copy(QRect(QPoint(0, 0), a.size()));
        int farkli = 0;
        for (int y = 0; y < a.height(); ++y) {
            // The last 12 columns are left out, because there the narrow chip already ends while
            // the wide one goes on: a chip 100 wide is compared in columns 0 to 87. Each differing
            // pixel adds 1. Text that was shortened or moved would differ to the left of that
            // strip.
            for (int x = 0; x < a.width() - 12; ++x)
                farkli += a.pixel(x, y) != b.pixel(x, y);
        }
        QCOMPARE(farkli, 0);
    }

    void bildirimYalnizSonuncusu()
    {
        QWidget pencere;
        pencere.resize(800, 600);
        auto *cocuk = new QWidget(&pencere);
        pencere.show();
        // The caller passes a widget from inside the window, yet the notice is looked for on the
        // window itself. No event loop turn lies between the two calls, so the second has to
        // remove the first from view at once.
        ortak::bildir(cocuk, QStringLiteral("Birinci"));
        ortak::bildir(cocuk, QStringLiteral("Kaydedilemedi: hata"), true);
        const QList<QWidget *> gorunen = bildirimler(&pencere);
        QCOMPARE(gorunen.size(), 1);
        const QList<QLabel *> etiketler = gorunen.first()->findChildren<QLabel *>();
        QCOMPARE(etiketler.size(), 1);
        QCOMPARE(etiketler.first()->text(), QStringLiteral("Kaydedilemedi: hata"));
        // Plain text keeps an error message containing markup characters from being rendered as
        // rich text.
        QCOMPARE(etiketler.first()->textFormat(), Qt::PlainText);
        // The notification sits at the foot of the window.
        QVERIFY(gorunen.first()->geometry().bottom() > 500);
    }

    // A notice takes the clicks that land on it and keeps clear of the
    // control just pressed, here a save bar at the window's foot, whose
    // retry it would hide; a dialog's notice shows in the window beneath,
    // off the dialog's buttons.
    void bildirimYeri()
    {
        PencereDuzeni::kur();
        QWidget pencere;
        pencere.resize(800, 600);
        auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), &pencere);
        // Covers y 540 to 589 of a window 600 high, the very strip at the foot where a notice
        // would otherwise appear.
        kaydet->setGeometry(100, 540, 600, 50);
        auto *alttaki = new QPushButton(QStringLiteral("Bütün öğrencileri sil"), &pencere);
        int silme = 0;
        connect(alttaki, &QPushButton::clicked, this, [&silme] { ++silme; });
        // The notice is raised from within the click, with the pressed button as its source, as a
        // failed save would do it.
        connect(kaydet, &QPushButton::clicked, this, [kaydet] {
            ortak::bildir(kaydet, QStringLiteral("Sunucu isteği yanıtlayamadı (502)."), true);
        });
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        elleTikla(&pencere, kaydet->geometry().center());
        QList<QWidget *> gorunen = bildirimler(&pencere);
        QCOMPARE(gorunen.size(), 1);
        QWidget *bildirim = gorunen.first();
        QVERIFY(!bildirim->geometry().intersects(kaydet->geometry()));
        QVERIFY(bildirim->geometry().bottom() > 400);

        // The counting button is put wholly beneath the notice, 10 pixels in at the sides and 5 at
        // top and bottom, so a click that passed through the notice would hit it. Raising the
        // notice makes sure that it lies on top.
        alttaki->setGeometry(bildirim->geometry().adjusted(10, 5, -10, -5));
        bildirim->raise();
        // The click goes to the native window, so Qt itself picks the receiver by position and
        // stacking. Sent to a widget directly, it would prove nothing about what lies on top.
        QTest::mouseClick(pencere.windowHandle(), Qt::LeftButton, {}, bildirim->geometry().center());
        QCOMPARE(silme, 0);

        QDialog p(&pencere);
        auto *kopyala = new QPushButton(QStringLiteral("Kopyala"), &p);
        p.resize(360, 200);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        ortak::bildir(kopyala, QStringLiteral("Giriş bilgilerinin tümü kopyalandı."));
        QVERIFY(bildirimler(&p).isEmpty());
        gorunen = bildirimler(&pencere);
        // Still one: the earlier notice about the failed save has given way to this one.
        QCOMPARE(gorunen.size(), 1);
        QCOMPARE(gorunen.first()->findChild<QLabel *>()->text(), QStringLiteral("Giriş bilgilerinin tümü kopyalandı."));
    }

    void ilerlemeSiniri_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("fazla") << 1.4 << 1.0;
        QTest::newRow("eksi") << -0.2 << 0.0;
        // Not a number compares false with both limits, so a plain clamp would let it through; it
        // has to end as 0.
        QTest::newRow("sayı değil") << std::nan("") << 0.0;
        QTest::newRow("yarım") << 0.5 << 0.5;
    }

    void ilerlemeSiniri()
    {
        QFETCH(double, deger);
        QFETCH(double, beklenen);
        ProgressLine cizgi(deger, QColor::fromRgba(AppTheme::yesil), 8);
        // Doubles are compared with a relative tolerance here, which shrinks to nothing at zero:
        // the rows expecting 0.0 need exactly 0.
        QCOMPARE(cizgi.deger(), beklenen);
    }

    void ilerlemeCizimi()
    {
        ProgressLine dolu(1.4, QColor(Qt::green), 8);
        dolu.resize(100, 8);
        const QImage resim = dolu.grab().toImage();
        // 1.4 is drawn as a full bar, so a point 5 pixels short of the right end, half way down,
        // already has the bar's colour.
        QCOMPARE(QColor(resim.pixel(95, 4)), QColor(Qt::green));
        // The counterpart at the other end: not a number counts as 0, so even 5 pixels from the
        // left nothing is filled.
        ProgressLine bos(std::nan(""), QColor(Qt::green), 8);
        bos.resize(100, 8);
        QVERIFY(QColor(bos.grab().toImage().pixel(5, 4)) != QColor(Qt::green));
    }

    void eylemsizYumusakDugme()
    {
        // The empty braces are an empty callback, and a button without an action starts disabled.
        SoftButton eylemsiz(QStringLiteral("Excel"), Ikon::ileri, {}, QColor(Qt::red));
        QVERIFY(!eylemsiz.isEnabled());
        eylemsiz.resize(160, 46);
        // Disabled: the inset background whatever the colour.
        QCOMPARE(eylemsiz.grab().toImage().pixel(6, 23), AppTheme::renkler(false).inset.rgb());
        int basildi = 0;
        SoftButton eylemli(QStringLiteral("PDF"), Ikon::ileri, [&basildi] { ++basildi; });
        QVERIFY(eylemli.isEnabled());
        eylemli.click();
        QCOMPARE(basildi, 1);
    }

    // The file name is the enumerator's name in lower case with an underscore between the words:
    // pansiyonNobet becomes pansiyon_nobet, while a single word such as kiyafet stays as it is.
    void ikon3bDosyasi_data()
    {
        QTest::addColumn<Ikon3B>("deger");
        QTest::addColumn<QString>("dosya");
        QTest::newRow("pansiyonNobet") << Ikon3B::pansiyonNobet << QStringLiteral("pansiyon_nobet");
        QTest::newRow("dersProgrami") << Ikon3B::dersProgrami << QStringLiteral("ders_programi");
        QTest::newRow("kiyafet") << Ikon3B::kiyafet << QStringLiteral("kiyafet");
    }

    void ikon3bDosyasi()
    {
        QFETCH(Ikon3B, deger);
        QFETCH(QString, dosya);
        QCOMPARE(ikon3b::dosya(deger), dosya);
    }

    void telifSatiri()
    {
        // The version is global and is set before each widget is built. It is emptied first, so
        // that no value from elsewhere counts, and again at the end for the tests that follow.
        program_bilgisi::surum.clear();
        TelifSatiri surumsuz;
        QVERIFY(surumsuz.yilMetni().contains(QString::number(QDate::currentDate().year())));
        QVERIFY(surumsuz.surumMetni().isEmpty());
        // Without a version the label is not created at all, rather than left empty.
        QVERIFY(!surumsuz.findChild<QLabel *>(QStringLiteral("surum")));
        program_bilgisi::surum = QStringLiteral("1.4.2");
        TelifSatiri surumlu;
        QCOMPARE(surumlu.surumMetni(), QStringLiteral("Sürüm 1.4.2"));
        program_bilgisi::surum.clear();
    }

    // Headings turn i into İ and ı into I before the ordinary upper case.
    void turkceBuyukBasliklar()
    {
        SectionLabel bolum(QStringLiteral("Kullanıcı adı"), Ikon::kisi);
        QCOMPARE(bolum.metin(), QStringLiteral("KULLANICI ADI"));
        // Both letters occur in one text: izmir must become İZMİR and ılıca ILICA. The title below
        // the upper line keeps its case.
        UstBaslik ust(QStringLiteral("izmir ılıca lisesi"), QStringLiteral("Şifremi Değiştir"));
        QCOMPARE(ust.findChild<QLabel *>(QStringLiteral("ust"))->text(), QStringLiteral("İZMİR ILICA LİSESİ"));
        QCOMPARE(ust.findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Şifremi Değiştir"));
    }

    // Rows nested in sub-layouts go with the layout: nothing of an earlier
    // build stays on screen under the new one.
    void duzenIcIceBosalir()
    {
        QWidget sayfa;
        auto *d = new QVBoxLayout(&sayfa);
        // One build makes three widgets, all children of the page: a label two layouts deep, a
        // button one layout deep and a label directly in the outer layout. Two of the three are
        // labels, which the last check counts on.
        const auto kur = [&] {
            auto *satir = new QHBoxLayout;
            auto *ic = new QVBoxLayout;
            ic->addWidget(new QLabel(QStringLiteral("1 öğrenci"), &sayfa));
            satir->addLayout(ic);
            satir->addWidget(new QPushButton(QStringLiteral("Yalnız bekleyenler"), &sayfa));
            d->addLayout(satir);
            d->addWidget(new QLabel(QStringLiteral("Pazar günü yoklama alınmaz."), &sayfa));
        };
        kur();
        sayfa.show();
        // QPointer turns null when its widget is destroyed, so the test can tell hidden from
        // deleted.
        QList<QPointer<QWidget>> eskiler;
        for (QWidget *w : sayfa.findChildren<QWidget *>())
            eskiler << w;
        QCOMPARE(eskiler.size(), 3);
        ortak::duzeniBosalt(d);
        QCOMPARE(d->count(), 0);
        // The old widgets are read through their pointers here, so they must still exist: emptying
        // the layout hides them at once and leaves the deletion for later.
        for (const QPointer<QWidget> &w : std::as_const(eskiler))
            QVERIFY(!w->isVisible());
        kur();
        // Pending deferred deletions are carried out explicitly, without a running event loop. The
        // second build already stands at this point, so the check also shows that the new widgets
        // are not taken along with the old.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget> &w : std::as_const(eskiler))
            QVERIFY(!w);
        QCOMPARE(sayfa.findChildren<QLabel *>().size(), 2);
    }

    // A long heading is cut with an ellipsis and its whole text is its
    // tooltip; it never widens the window.
    void uzunBaslikPencereyiGenisletmez()
    {
        QWidget pencere;
        auto *d = new QVBoxLayout(&pencere);
        auto *ust = new UstBaslik(QStringLiteral("Okul"), QStringLiteral("Ders Programı"), &pencere);
        auto *bolum = new SectionLabel(QStringLiteral("Bölüm"), Ikon::kisi, nullptr, &pencere);
        d->addWidget(ust);
        d->addWidget(bolum);
        pencere.resize(480, 300);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        const QString uzun =
            QStringLiteral("2025-2026 Güz Dönemi Ders Programı, ikinci taslak: öğretmenlerin istekleri ve yeni şubeler");
        // The long text comes after the window is shown, the case in which a growing minimum width
        // would push the window wider.
        ust->setMetinler(QStringLiteral("Okul"), uzun);
        bolum->setMetin(uzun);
        // Gives the layout time to react to the changed texts before the width is read.
        QTest::qWait(20);
        QCOMPARE(pencere.width(), 480);
        QVERIFY(pencere.minimumSizeHint().width() < 480);
        auto *baslik = ust->findChild<ortak::KisalanEtiket *>(QStringLiteral("baslik"));
        QVERIFY(baslik);
        // The label still returns the full text while it shows a shortened one; kisaldi tells
        // whether it is cut.
        QCOMPARE(baslik->text(), uzun);
        QVERIFY(baslik->kisaldi());
        ust->setMetinler(QStringLiteral("Okul"), QStringLiteral("Kısa"));
        // Read without waiting: the answer has to be right as soon as the text is set.
        QVERIFY(!baslik->kisaldi());
    }

    void sifreAlaniGosterGizle()
    {
        SifreAlani alan(QStringLiteral("Şifre"));
        QCOMPARE(alan.echoMode(), QLineEdit::Password);
        QCOMPARE(alan.gosterEylemi()->toolTip(), QStringLiteral("Şifreyi göster"));
        alan.gosterEylemi()->trigger();
        QCOMPARE(alan.echoMode(), QLineEdit::Normal);
        QCOMPARE(alan.gosterEylemi()->toolTip(), QStringLiteral("Şifreyi gizle"));
        // The spaces at both ends matter: a password must come back exactly as typed, also after
        // it was shown and hidden again.
        alan.setText(QStringLiteral("  gizli "));
        alan.gosterEylemi()->trigger();
        QCOMPARE(alan.echoMode(), QLineEdit::Password);
        QCOMPARE(alan.text(), QStringLiteral("  gizli "));
    }

    void anaButonMesgul()
    {
        AnaButon dugme(QStringLiteral("DEVAM"));
        int basildi = 0;
        connect(&dugme, &AnaButon::clicked, this, [&basildi] { ++basildi; });
        dugme.setMesgul(true);
        QVERIFY(!dugme.isEnabled());
        // Clicking a disabled button from code emits nothing, so the count stays at 0.
        dugme.click();
        QCOMPARE(basildi, 0);
        dugme.setMesgul(false);
        dugme.click();
        QCOMPARE(basildi, 1);
        // Not enabled by the caller: stays off after the busy state ends.
        dugme.setEtkin(false);
        // Busy and enabled are separate states: ending the busy one brings back what the caller
        // last set and does not simply enable the button.
        dugme.setMesgul(true);
        dugme.setMesgul(false);
        QVERIFY(!dugme.isEnabled());
    }

    // A busy button shows its work in either theme, also after a switch:
    // the spinner that takes its icon's place stands out from the fill of
    // the busy (disabled) button as its text does.
    void mesgulDugmeDonusuGorunur_data()
    {
        QTest::addColumn<int>("rol");
        QTest::addColumn<bool>("koyu");
        QTest::addColumn<bool>("gecis");
        // Two roles by four cases make eight rows. koyu is the theme at the start and gecis asks
        // for a switch to the other one while busy, so false with true starts light and ends dark.
        for (const auto &[rol, ad] : {std::pair{DugmeRolu::birincil, "dolu"}, std::pair{DugmeRolu::cerceveli, "çerçeveli"}}) {
            QTest::addRow("%s, gündüz", ad) << int(rol) << false << false;
            QTest::addRow("%s, gece", ad) << int(rol) << true << false;
            QTest::addRow("%s, gündüzden geceye", ad) << int(rol) << false << true;
            QTest::addRow("%s, geceden gündüze", ad) << int(rol) << true << true;
        }
    }
    void mesgulDugmeDonusuGorunur()
    {
        QFETCH(int, rol);
        QFETCH(bool, koyu);
        QFETCH(bool, gecis);
        AppTheme::uygula(koyu);
        QWidget pencere;
        auto *d = new MesgulDugme(QStringLiteral("Kaydet"), DugmeRolu(rol), Ikon::onay);
        (new QVBoxLayout(&pencere))->addWidget(d);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        d->setMesgul(true);
        if (gecis)
            AppTheme::uygula(!koyu);
        // A few frames of its turning.
        QTest::qWait(60);
        const QColor ikon = karsitlik::ikonRengi(d);
        // The whole window is grabbed, so that whatever shows through from behind the button is in
        // the picture too. The button is a direct child of the window, which makes its geometry
        // valid as coordinates in that picture.
        const karsitlik::Olcum olcum = karsitlik::olc(pencere.grab().toImage(), d->geometry());
        // The light theme is put back before the checks below, since a failing check leaves the
        // slot at once and would pass the dark theme on to later tests. Everything measured has
        // been taken by now.
        AppTheme::uygula(false);
        QVERIFY(ikon.isValid());
        QVERIFY2(karsitlik::oran(ikon, olcum.dolgu) >= 3,
                 qPrintable(QStringLiteral("%1 üstünde %2").arg(olcum.dolgu.name(), ikon.name())));
    }

    void yuvarlakIsaretIstegiBildirir()
    {
        std::optional<bool> istenen;
        // The callback receives the state asked for, the opposite of the present one: an unmarked
        // circle reports true.
        CircleCheck isaret(false, [&istenen](bool d) { istenen = d; }, QColor::fromRgba(AppTheme::yesil));
        isaret.click();
        QCOMPARE(istenen, std::optional<bool>(true));
        // The owner decides: the mark changes only when it is told.
        QVERIFY(!isaret.isaretli());
        isaret.setIsaretli(true);
        QVERIFY(isaret.isChecked());
    }

    void soruPenceresi()
    {
        QWidget pencere;
        pencere.show();
        // Empty means not answered yet, which keeps a waiting question apart from one answered
        // with false.
        std::optional<bool> cevap;
        // A QCoro task starts running when it is called and returns at its first real wait, so the
        // dialog can be looked up right after the call. The answer is stored later, when the
        // coroutine resumes.
        auto sor = [&]() -> QCoro::Task<> {
            cevap = co_await ortak::sor(&pencere, QStringLiteral("Başlık"), QString(), QStringLiteral("Vazgeç"),
                                        QStringLiteral("Değiştir"));
        };
        sor();
        QDialog *soru = pencere.findChild<QDialog *>(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        // An empty text leaves its label out altogether.
        QVERIFY(!soru->findChild<QLabel *>(QStringLiteral("metin")));
        soru->findChild<QPushButton *>(QStringLiteral("onay"))->click();
        QTRY_COMPARE(cevap, std::optional<bool>(true));

        cevap.reset();
        // The answered dialog may outlive its answer for a moment. Waiting until it is gone keeps
        // the next lookup by name from finding the old one.
        QTRY_VERIFY(!pencere.findChild<QDialog *>(QStringLiteral("ortak_soru")));
        sor();
        QTRY_COMPARE(pencere.findChildren<QDialog *>(QStringLiteral("ortak_soru")).size(), 1);
        soru = pencere.findChild<QDialog *>(QStringLiteral("ortak_soru"));
        QTest::keyClick(soru, Qt::Key_Escape);
        QTRY_COMPARE(cevap, std::optional<bool>(false));

        // Its texts take the new theme's colours while it is open.
        cevap.reset();
        QTRY_VERIFY(!pencere.findChild<QDialog *>(QStringLiteral("ortak_soru")));
        [&]() -> QCoro::Task<> {
            cevap = co_await ortak::sor(&pencere, QStringLiteral("Başlık"), QStringLiteral("Metin"),
                                        QStringLiteral("Vazgeç"), QStringLiteral("Değiştir"), std::nullopt,
                                        std::nullopt, QStringLiteral("Not"));
        }();
        soru = pencere.findChild<QDialog *>(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        // The dialog is already open, so its labels have to recolour themselves. The order again
        // ends with the light theme.
        for (bool koyu : {true, false}) {
            AppTheme::uygula(koyu);
            for (const char *ad : {"metin", "ek"}) {
                QCOMPARE(soru->findChild<QLabel *>(QLatin1String(ad))->palette().color(QPalette::WindowText),
                         AppTheme::renkler(koyu).ikincilYazi);
            }
        }
        QTest::keyClick(soru, Qt::Key_Escape);
        QTRY_COMPARE(cevap, std::optional<bool>(false));

        // A dialog destroyed before it is answered counts as cancelled.
        cevap.reset();
        QTRY_VERIFY(!pencere.findChild<QDialog *>(QStringLiteral("ortak_soru")));
        sor();
        // The coroutine is still waiting when its dialog disappears; it must resume with false
        // instead of hanging for good.
        delete pencere.findChild<QDialog *>(QStringLiteral("ortak_soru"));
        QTRY_COMPARE(cevap, std::optional<bool>(false));
    }

    // A stray key (the Space of a double press that opened the question, a
    // Return meant for the page) does not confirm a question: the keyboard
    // starts on its cancel button. The confirm button's own key confirms,
    // a Return on it too once the user tabbed to it.
    void soruyuKazaraTusOnaylamaz_data()
    {
        // onaydaBas is both the place where the key is pressed and the answer expected: on the
        // cancel button either key gives false, on the confirm button true.
        QTest::addColumn<int>("tus");
        QTest::addColumn<bool>("onaydaBas");
        QTest::newRow("boşluk") << int(Qt::Key_Space) << false;
        QTest::newRow("enter") << int(Qt::Key_Return) << false;
        QTest::newRow("onayda boşluk") << int(Qt::Key_Space) << true;
        QTest::newRow("onayda enter") << int(Qt::Key_Return) << true;
    }
    void soruyuKazaraTusOnaylamaz()
    {
        QFETCH(int, tus);
        QFETCH(bool, onaydaBas);
        QWidget pencere;
        pencere.show();
        // Keyboard focus takes effect in an active window, so being merely visible is not enough
        // for the key tests.
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        std::optional<bool> cevap;
        [&]() -> QCoro::Task<> {
            cevap = co_await ortak::sor(&pencere, QStringLiteral("Oturum kapatılsın mı?"), QString(),
                                        QStringLiteral("Vazgeç"), QStringLiteral("Kapat"));
        }();
        auto *soru = pencere.findChild<QDialog *>(QStringLiteral("ortak_soru"));
        QVERIFY(soru);
        QVERIFY(QTest::qWaitForWindowActive(soru));
        // What the keyboard reaches in the question.
        QCOMPARE(soru->focusWidget(), soru->findChild<QPushButton *>(QStringLiteral("vazgec")));
        QWidget *hedef = soru->focusWidget();
        if (onaydaBas) {
            hedef = soru->findChild<QPushButton *>(QStringLiteral("onay"));
            hedef->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(hedef, Qt::Key(tus));
        QTRY_COMPARE(cevap, std::optional<bool>(onaydaBas));
    }

    // A record changed on the service while the user edited it: each of the
    // three answers is what its button says; a stray Return, or closing the
    // question, saves nothing and loads nothing.
    void cakismaSorusu_data()
    {
        // basilan is the object name of the button to press, apart from two special values: empty
        // presses Return wherever the focus is, and kapat closes the dialog. Both of these must
        // end as vazgec.
        QTest::addColumn<QString>("basilan");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("yeniden yükle") << "yenidenYukle" << int(ortak::Cakisma::yenidenYukle);
        QTest::newRow("yine de kaydet") << "ustuneYaz" << int(ortak::Cakisma::ustuneYaz);
        QTest::newRow("vazgeç") << "vazgec" << int(ortak::Cakisma::vazgec);
        QTest::newRow("enter") << "" << int(ortak::Cakisma::vazgec);
        QTest::newRow("kapatıldı") << "kapat" << int(ortak::Cakisma::vazgec);
    }
    void cakismaSorusu()
    {
        QFETCH(QString, basilan);
        QFETCH(int, beklenen);
        QWidget pencere;
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        std::optional<ortak::Cakisma> cevap;
        [&]() -> QCoro::Task<> { cevap = co_await ortak::cakismaSor(&pencere, QStringLiteral("Zil saatleri")); }();
        auto *soru = pencere.findChild<QDialog *>(QStringLiteral("ortak_cakisma"));
        QVERIFY(soru);
        QVERIFY(QTest::qWaitForWindowActive(soru));
        // The name handed to cakismaSor opens the sentence, so the user reads which record is
        // meant.
        QVERIFY(soru->findChild<QLabel *>(QStringLiteral("metin"))->text().startsWith(
            QStringLiteral("Zil saatleri siz düzenlerken başka bir yerden değişti.")));
        if (basilan.isEmpty())
            QTest::keyClick(soru->focusWidget(), Qt::Key_Return);
        else if (basilan == QLatin1String("kapat"))
            soru->close();
        else
            soru->findChild<QPushButton *>(basilan)->click();
        // Waits until there is an answer, because the next line reads the optional's value and may
        // not do so while it is empty.
        QTRY_VERIFY(cevap.has_value());
        QCOMPARE(int(*cevap), beklenen);
    }
};

// The include after this line brings in the code that moc generates, which is needed because a
// class with Q_OBJECT is defined in a source file and not in a header.
KAVROLA_TEST(TstOrtak)
#include "tst_ortak.moc"
