/*
 * Runs the timetable editor: it loads one timetable from the server, shows it as a grid or as a
 * data view, and saves, restores, renames, prints and generates it. The state lives in durum_;
 * most user actions change it and then call guncelle, which sets the toolbar and the visible page
 * from it. Network calls and dialogs are coroutines, so the editor may be gone or its state
 * changed when one resumes, and they check for that. Loads go through yukleme, saves through
 * kaydet and gonder, and flags such as yenileniyor_ and olusturuluyor_ keep a reload from
 * replacing a document that is in use.
 */
#include "ekranlar/ders_programi/ders_cizelgesi_ekrani.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/metin_formu.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/uygunluk_penceresi.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/ders_programi/cizelge_alani.h"
#include "ekranlar/ders_programi/ders_cizelgesi_pencereleri.h"
#include "ekranlar/ders_programi/ders_verileri.h"
#include "ekranlar/ders_programi/program_olustur_penceresi.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/ders_programi_pdf.h"
#include "theme/app_theme.h"

#include <QCoro/QCoroTimer>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// The id is escaped as one path segment, but ek is appended as it stands, so a caller passes only
// text that is already fit for a path, such as "/surumler" or a version number.
QString yol(const QString &id, const QString &ek = {})
{
    return QStringLiteral("/v1/yonetim/ders-programlari/") + api::yolParcasi(id) + ek;
}

qint64 surumOku(const Json &cevap)
{
    const auto it = cevap.find("surum");
    if (it == cevap.end() || !it->is_number_integer())
        throw TurHatasi("tamsayı bekleniyordu: surum");
    return it->get<qint64>();
}

} // namespace

// Builds the toolbar and the three body pages, then wires shortcuts and refreshes, and only at the
// end draws and loads. The object names given to the buttons are the keys by which dugme finds
// them.
DersCizelgesiEkrani::DersCizelgesiEkrani(QString id, QList<Hesap> hesaplar, QStringList siniflar, QWidget *ebeveyn)
    : QWidget(ebeveyn), id_(std::move(id)), hesaplar_(std::move(hesaplar)), siniflar_(std::move(siniflar))
{
    setObjectName(QStringLiteral("ders_cizelgesi_ekrani"));
    setFocusPolicy(Qt::StrongFocus);
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);

    // The app bar: back, the title (a click renames) and the toolbar.
    auto *cubuk = new QWidget(this);
    cubuk->setMinimumHeight(64);
    auto *cd = new QHBoxLayout(cubuk);
    cd->setContentsMargins(12, 6, 16, 6);
    cd->setSpacing(6);
    QPushButton *geri = cizelge_ogeleri::ikonDugmesi(CizelgeIkonu::sol, QStringLiteral("Geri"), cubuk);
    geri->setObjectName(QStringLiteral("geri"));
    connect(geri, &QPushButton::clicked, this, [this] { this->geri(); });
    cd->addWidget(geri);
    baslik_ = new UstBaslik(QString(), QStringLiteral("Ders Programı"), cubuk);
    // The title has no click signal in use here; eventFilter watches its mouse releases and opens
    // the rename form.
    baslik_->installEventFilter(this);
    cd->addWidget(baslik_, 1);

    arac_ = new QWidget(cubuk);
    auto *ad = new QHBoxLayout(arac_);
    ad->setContentsMargins(0, 0, 0, 0);
    ad->setSpacing(4);
    QPushButton *olustur = cizelge_ogeleri::dugme(QStringLiteral("Programı oluştur"), DugmeRolu::cerceveli,
                                                  CizelgeIkonu::isilti, arac_);
    olustur->setObjectName(QStringLiteral("olustur"));
    connect(olustur, &QPushButton::clicked, this, [this] { this->olustur(); });
    ad->addWidget(olustur);
    adaylar_ = cizelge_ogeleri::dugme(QStringLiteral("Adaylar"), DugmeRolu::metin, std::nullopt, arac_);
    adaylar_->setObjectName(QStringLiteral("adaylar"));
    connect(adaylar_, &QPushButton::clicked, this, [this] { adaylariGoster(); });
    ad->addWidget(adaylar_);
    QPushButton *yazdir = cizelge_ogeleri::ikonDugmesi(CizelgeIkonu::yazici, QStringLiteral("Yazdır (PDF)"), arac_);
    yazdir->setObjectName(QStringLiteral("yazdir"));
    auto *menu = new QMenu(yazdir);
    // The first text of each pair serves as the action's object name and as the argument of
    // yazdir, which compares it literally. A new entry needs a branch there too, or choosing it
    // does nothing.
    for (const auto &[deger, metin] :
         {std::pair{"sube", "Şube programları (her şube ayrı sayfa)"}, {"ogretmen", "Öğretmen programları (tebliğ imzalı)"},
          {"sube_carsaf", "Şube çarşafı"}, {"ogretmen_carsaf", "Öğretmen çarşafı"}}) {
        QAction *a = menu->addAction(QString::fromUtf8(metin));
        a->setObjectName(QString::fromLatin1(deger));
        connect(a, &QAction::triggered, this, [this, d = QString::fromLatin1(deger)] { this->yazdir(d); });
    }
    yazdir->setMenu(menu);
    ad->addWidget(yazdir);
    geriAl_ = cizelge_ogeleri::ikonDugmesi(CizelgeIkonu::geriAl, QStringLiteral("Geri al (Ctrl+Z)"), arac_);
    geriAl_->setObjectName(QStringLiteral("geri_al"));
    connect(geriAl_, &QPushButton::clicked, this, &DersCizelgesiEkrani::geriAl);
    // Together with the auto-repeating shortcuts this lets a held button step through several
    // changes. That is why geriAl and yinele must bear being called again on an empty stack.
    ortak::tekrarBasilir(geriAl_);
    ad->addWidget(geriAl_);
    yinele_ = cizelge_ogeleri::ikonDugmesi(CizelgeIkonu::yinele, QStringLiteral("Yinele (Ctrl+Y)"), arac_);
    yinele_->setObjectName(QStringLiteral("yinele"));
    connect(yinele_, &QPushButton::clicked, this, &DersCizelgesiEkrani::yinele);
    ortak::tekrarBasilir(yinele_);
    ad->addWidget(yinele_);
    surum_ = cizelge_ogeleri::dugme(QString(), DugmeRolu::metin, CizelgeIkonu::gecmis, arac_);
    surum_->setObjectName(QStringLiteral("surum"));
    connect(surum_, &QPushButton::clicked, this, [this] { surumler(); });
    ad->addWidget(surum_);
    // Page 0 is the save button and page 1 the turning mark; guncelle picks the page by
    // durum_.kaydediliyor, so the order of the addWidget calls matters.
    kaydetYeri_ = new QStackedWidget(arac_);
    kaydet_ = cizelge_ogeleri::dugme(QStringLiteral("Kaydet"), DugmeRolu::birincil, CizelgeIkonu::kaydet);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
    kaydetYeri_->addWidget(kaydet_);
    // While a save runs the button gives way to a turning mark. A press
    // there, or Ctrl+S, is held for when the save is done, and says so.
    auto *donen = new QWidget;
    donen->setObjectName(QStringLiteral("kaydediliyor"));
    auto *dd = new QHBoxLayout(donen);
    dd->setContentsMargins(0, 0, 0, 0);
    dd->setSpacing(6);
    dd->addStretch();
    dd->addWidget(new NobetSaatiYukleniyor(16, std::nullopt, donen));
    siradaki_ = ortak::etiket(QStringLiteral("Sırada"), AppTheme::yazi(12, 600), ortak::TemaRengi::ikincilYazi, donen);
    siradaki_->setObjectName(QStringLiteral("sirada"));
    siradaki_->hide();
    dd->addWidget(siradaki_);
    dd->addStretch();
    donen->setEnabled(false);
    // A press on the mark runs the same kaydet as the button. As a save is under way then, it ends
    // in siradakiKayit_ instead of a second request.
    ortak::mesgulkenBasilinca(donen, [this] { kaydet(); });
    kaydetYeri_->addWidget(donen);
    // Both pages get the size of the button, so the toolbar does not shift when a save starts or
    // ends.
    kaydetYeri_->setFixedSize(kaydet_->sizeHint());
    ad->addWidget(kaydetYeri_);
    cd->addWidget(arac_);
    kok->addWidget(cubuk);

    // The body: loading, the load's error, or the document.
    govde_ = new QStackedWidget(this);
    govde_->addWidget(new OrtadaYukleniyor(std::nullopt, govde_));
    auto *hataSayfasi = new QWidget(govde_);
    auto *hd = new QVBoxLayout(hataSayfasi);
    hd->addStretch();
    // Centred by stretches rather than by alignment: an aligned box gets the
    // height of its text laid out over the whole page's width, which cuts
    // off the lines it wraps into.
    auto *hataSatiri = new QHBoxLayout;
    hata_ = new BilgiKutusu(QString(), QColor::fromRgba(AppTheme::kirmizi), Ikon::hata, hataSayfasi);
    hata_->setMaximumWidth(560);
    hata_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    hataSatiri->addStretch();
    hataSatiri->addWidget(hata_);
    hataSatiri->addStretch();
    hd->addLayout(hataSatiri);
    hd->addStretch();
    govde_->addWidget(hataSayfasi);
    auto *icerik = new QWidget(govde_);
    auto *icd = new QVBoxLayout(icerik);
    icd->setContentsMargins(16, 4, 16, 12);
    icd->setSpacing(8);
    kipSecimi_ = new BolumluSecim({{QStringLiteral("Çizelge"), 0}, {QStringLiteral("Veriler"), 1}}, 0, icerik);
    connect(kipSecimi_, &BolumluSecim::secildi, this, &DersCizelgesiEkrani::kipSec);
    icd->addWidget(kipSecimi_, 0, Qt::AlignLeft);
    kipler_ = new QStackedWidget(icerik);
    // Only the grid is built up front. The data view needs a document, so guncelle creates it the
    // first time that mode is shown.
    alan_ = new CizelgeAlani(this, kipler_);
    kipler_->addWidget(alan_);
    icd->addWidget(kipler_, 1);
    govde_->addWidget(icerik);
    kok->addWidget(govde_, 1);

    // Shortcuts for the whole screen; a held key repeats.
    const std::pair<QKeySequence, std::function<void()>> kisayollar[] = {
        {QKeySequence(Qt::Key_Escape), [this] { birak(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { geriAl(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { yinele(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_S), [this] { kaydet(); }},
    };
    for (const auto &[tus, islem] : kisayollar) {
        auto *k = new QShortcut(tus, this);
        // Only a shown editor takes them: one under another page or in a
        // hidden section is not visible.
        k->setContext(Qt::WindowShortcut);
        // For Ctrl+S the repeats are harmless: while a save runs, each one only replaces the held
        // snapshot.
        k->setAutoRepeat(true);
        connect(k, &QShortcut::activated, this, islem);
    }

    // The first function does the quiet reload and the second tells whether one may happen now.
    // The same test is made again in yukleme, since the user may start something while the request
    // runs.
    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return tazele(); },
                                      Tazelenir::Ayarlar{true, [this] { return tazelenebilir(); }});
    // The editor may ask before it reloads, so it tells the reload itself.
    connect(&Tazeleme::sinyaller(), &Tazeleme::istendi, this, [this] {
        if (isVisible())
            yenile(Tazeleme::ustlen());
    });
    OturumKapsami::of(this, [this] { guncelle(); });
    // Needs the widgets built above. With no document yet it shows the loading page and hides the
    // toolbar, which stay until the load started next is answered.
    guncelle();
    yukle();
}

// Focus goes to the editor itself each time it is shown, so keys do not land on whichever button
// would otherwise have it.
void DersCizelgesiEkrani::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    setFocus();
}

// A close event must be answered at once, while the question about unsaved edits takes time. So
// the close is refused and geri asks; if the user agrees, geri empties the unsaved state and
// closes again, and that second close passes the test at the top.
void DersCizelgesiEkrani::closeEvent(QCloseEvent *olay)
{
    if (!kaydedilmemisVar()) {
        QWidget::closeEvent(olay);
        return;
    }
    olay->ignore();
    geri();
}

// Acts on the release of the left button only, and only once a document is there to rename.
// Returning true ends the event here; everything else goes on to the normal handling.
bool DersCizelgesiEkrani::eventFilter(QObject *nesne, QEvent *olay)
{
    if (nesne == baslik_ && olay->type() == QEvent::MouseButtonRelease && durum_.belge
        && static_cast<QMouseEvent *>(olay)->button() == Qt::LeftButton) {
        adiDegistir();
        return true;
    }
    return QWidget::eventFilter(nesne, olay);
}

// The notice has to exist before the grid area can lift it clear of the detail box, so the order
// of the two calls matters.
void DersCizelgesiEkrani::bildir(const QString &metin, bool hata)
{
    ortak::bildir(this, metin, hata);
    alan_->bildirimiAyir();
}

QString DersCizelgesiEkrani::baslikAdi() const
{
    return durum_.ad.isEmpty() ? QStringLiteral("Ders Programı") : durum_.ad;
}

// An unnamed timetable gets no mark, even when changed: the title then shows the general heading,
// not a name the mark could belong to.
QString DersCizelgesiEkrani::kirliIsareti() const
{
    return durum_.kirli && !durum_.ad.isEmpty() ? QStringLiteral(" •") : QString();
}

QString DersCizelgesiEkrani::baslikMetni() const
{
    return baslikAdi() + kirliIsareti();
}

// Searches all descendants by object name, for example "kaydet" or "geri_al", and gives null when
// no button has that name.
QPushButton *DersCizelgesiEkrani::dugme(const QString &ad) const
{
    return findChild<QPushButton *>(ad);
}

DersVerileri *DersCizelgesiEkrani::dersVerileri() const
{
    return veriler_;
}

QWidget *DersCizelgesiEkrani::govde() const
{
    return govde_->currentWidget();
}

QString DersCizelgesiEkrani::yuklemeHatasiMetni() const
{
    return hata_->metin();
}

// Brings every part of the editor in line with durum_ and can be called at any time after
// construction. verileriYenile is false when the data view itself caused the change, so that it is
// not refreshed in the middle of its own edit.
void DersCizelgesiEkrani::guncelle(bool verileriYenile)
{
    const Oturum &oturum = OturumKapsami::oku();
    // A long name is cut; the unsaved mark after it never is.
    baslik_->setMetinler(oturum.profil() ? oturum.profil()->okul.baslikAdi() : QString(), baslikAdi(),
                         kirliIsareti());
    baslik_->setCursor(durum_.belge ? Qt::PointingHandCursor : Qt::ArrowCursor);
    arac_->setVisible(durum_.belge.has_value());
    adaylar_->setVisible(durum_.sonAdaylar().has_value());
    geriAl_->setEnabled(!durum_.geriYigini.isEmpty());
    yinele_->setEnabled(!durum_.yineleYigini.isEmpty());
    surum_->setText(QString::number(durum_.surum) + QStringLiteral(". sürüm"));
    kaydet_->setEnabled(durum_.kirli && !durum_.kaydediliyor);
    kaydetYeri_->setCurrentIndex(durum_.kaydediliyor ? 1 : 0);
    siradaki_->setVisible(siradakiKayit_.has_value());
    // Without a document nothing below may run, since the modes read *durum_.belge. The page is
    // the error if there is one, otherwise the loading mark.
    if (!durum_.belge) {
        govde_->setCurrentIndex(durum_.yuklemeHatasi ? 1 : 0);
        hata_->setMetin(durum_.yuklemeHatasi.value_or(QString()));
        return;
    }
    govde_->setCurrentIndex(2);
    kipSecimi_->setSecili(durum_.kip);
    if (durum_.kip == 1) {
        // The view gets the document in durum_ to work on and reports its edits through
        // veriDegisti. For the bell times it also gets two functions: one fetches the server's
        // copy without touching the editor, the other asks for a real reload and tells whether it
        // took place.
        if (!veriler_) {
            const ZilKaynagi zil{[this] { return servistekiBelge(); }, [this] { return istenenYenileme(); }};
            veriler_ = new DersVerileri(*durum_.belge, hesaplar_, siniflar_, [this] { veriDegisti(); }, zil, kipler_);
            kipler_->addWidget(veriler_);
        } else if (verileriYenile) {
            veriler_->yenile();
        }
        kipler_->setCurrentWidget(veriler_);
    } else {
        kipler_->setCurrentWidget(alan_);
        alan_->guncelle();
    }
}

// ---- loading, saving, versions

void DersCizelgesiEkrani::yukleninceUstuneKoy(ProgramBelgesi belge, QString ad)
{
    // Kept until a load succeeds, then put over the loaded document as unsaved work. A failed load
    // leaves it in place for the next one.
    ustuneKonacak_ = std::pair{std::move(belge), std::move(ad)};
}

QCoro::Task<> DersCizelgesiEkrani::yukle(bool sessiz)
{
    co_await yukleme(sessiz ? Yukleme::sessiz : Yukleme::tam);
}

// The single path by which a server version enters durum_. The three kinds differ in when they
// give way: a quiet load is dropped if the editor is busy or the version is unchanged, an
// asked-for one if a dialog is using the document, and a full one waits. The result is true only
// if the document was replaced.
QCoro::Task<bool> DersCizelgesiEkrani::yukleme(Yukleme tur, std::optional<quint64> birakilan)
{
    // The editor can be destroyed while the coroutine is suspended. The QPointer turns null then,
    // so it is tested after each wait before a member is touched.
    QPointer<DersCizelgesiEkrani> ben(this);
    try {
        // The address is copied into the lambda, so the request does not reach back into the
        // editor for it.
        auto cagri = [adres = yol(id_)](ApiIstemcisi &i) { return i.get(adres); };
        const Json cevap = co_await OturumKapsami::oku().istek(cagri);
        if (!ben)
            co_return false;
        const qint64 surum = surumOku(cevap);
        // What the user took up while the request ran stays theirs: a quiet
        // answer waits for the next refresh, an asked-for one is dropped
        // while a dialog works on the document it would replace.
        if (tur == Yukleme::sessiz && (!tazelenebilir() || surum == durum_.surum))
            co_return false;
        if (tur == Yukleme::istenen && belgeKullanimda())
            co_return false;
        // A full load must come (the server holds another version now): it
        // waits while a dialog works on the document it replaces.
        while (tur == Yukleme::tam && durum_.belge && belgeKullanimda()) {
            // Polls ten times a second for the dialog to end. The sleep gives control back to the
            // event loop, without which the dialog could never be closed.
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
            if (!ben)
                co_return false;
        }
        // Everything is read and checked before durum_ is changed. A malformed answer throws here
        // and the timetable held so far stays whole.
        const auto ad = cevap.find("ad");
        if (ad == cevap.end() || !ad->is_string())
            throw TurHatasi("metin bekleniyordu: ad");
        const auto belge = cevap.find("belge");
        ProgramBelgesi okunan = ProgramBelgesi::fromJson(belge == cevap.end() ? Json() : *belge);
        QString okunanAd = QString::fromStdString(ad->get<std::string>());
        if (tur == Yukleme::istenen) {
            // Edits an earlier reload kept stay within reach over this one
            // too: the question said Ctrl+Z brings them back.
            durum_.yenilendi(std::move(okunan), std::move(okunanAd), surum, true);
        } else if (birakilan && *birakilan != durum_.degisiklikSayaci()) {
            // Edits made after the user let the others go stay one undo step away.
            durum_.yenilendi(std::move(okunan), std::move(okunanAd), surum);
        } else {
            durum_.yuklendi(std::move(okunan), std::move(okunanAd), surum);
        }
        // Must follow the load: put on earlier, this document would be replaced by the one just
        // read. It is moved out and the member cleared first, so a later reload does not put it on
        // again.
        if (ustuneKonacak_) {
            auto [ustBelge, ustAd] = std::move(*ustuneKonacak_);
            ustuneKonacak_.reset();
            durum_.kaydedilmemisKoy(std::move(ustBelge), std::move(ustAd));
        }
        // The data view reads the new document in place: its section, search,
        // filter, scroll and typed bell times stay.
        guncelle();
        co_return true;
    } catch (...) {
        if (!ben)
            co_return false;
        // Failures are told according to who is waiting: an asked-for reload shows a notice over
        // the untouched timetable, while a quiet one over a shown timetable says nothing and
        // leaves it to the next refresh.
        const QString hata = ders_programi_modeli::hataMetni(std::current_exception());
        if (tur == Yukleme::istenen && durum_.belge) {
            // The timetable shown stays as it was, unsaved edits included.
            bildir(hata, true);
        } else if (tur != Yukleme::sessiz || !durum_.belge) {
            durum_.yuklemeHatasi = hata;
            guncelle();
        }
    }
    co_return false;
}

// Finds the newest undo step that carries a whole document, the kind a reload leaves when it keeps
// edits. The pointer leads into the undo stack and goes stale when that stack changes; the callers
// here only test it for null.
const CizelgeAnligi *DersCizelgesiEkrani::saklananDegisiklikler() const
{
    for (auto it = durum_.geriYigini.crbegin(); it != durum_.geriYigini.crend(); ++it)
        if (it->belge)
            return &*it;
    return nullptr;
}

// After a reload the document may equal the server's while the user's edits live on only in the
// undo stack. Testing durum_.kirli alone would let the editor close over them without a question.
bool DersCizelgesiEkrani::kaydedilmemisVar() const
{
    return durum_.kirli || saklananDegisiklikler();
}

QCoro::Task<> DersCizelgesiEkrani::tazele()
{
    return yukle(true);
}

// True while something outside this class may be working on the document: the generating dialogs,
// a busy data view, or another window lying over this one. A reload at such a time would change
// the document beneath them.
bool DersCizelgesiEkrani::belgeKullanimda() const
{
    const QWidget *pencere = window();
    return olusturuluyor_ || (veriler_ && veriler_->mesgul())
        || Tazelenir::ustuOrtulu(pencere ? pencere->windowHandle() : nullptr);
}

// The test for reloads the user did not ask for, and so the strictest: it adds to belgeKullanimda
// the state's own objections and a reload already under way.
bool DersCizelgesiEkrani::tazelenebilir() const
{
    // Nor while a button is held: the press would let go over what the
    // reload put there.
    return durum_.tazelenebilir() && !yenileniyor_ && !belgeKullanimda()
        && QGuiApplication::mouseButtons() == Qt::NoButton;
}

// A reload the user asked for: it asks about unsaved edits, loads, and calls yenilendi only if a
// new document really came. A refusal, a failure or a busy editor ends it without that call.
QCoro::Task<> DersCizelgesiEkrani::yenile(std::function<void()> yenilendi)
{
    // A dialog over the editor works on the document a reload would replace.
    if (yenileniyor_ || durum_.kaydediliyor || belgeKullanimda())
        co_return;
    QPointer<DersCizelgesiEkrani> ben(this);
    // Set before the question is shown and cleared after the load, so for that whole time a second
    // reload, a quiet refresh and a save are all turned away.
    yenileniyor_ = true;
    // The edits are not lost: the reload keeps them one undo step away.
    // Saving them then puts them over whatever the server holds now, which
    // may be someone else's newer version.
    const QString ek = QStringLiteral(
        "Yenilendikten sonra Ctrl+Z (Geri al) kaydedilmemiş değişikliklerinizi geri getirir. Onları o zaman "
        "kaydederseniz, başka birinin bu arada kaydettiği daha yeni sürümün yerine sizinki geçer; o sürüm "
        "silinmez, \"Sürümler\" listesinde kalır.");
    bool yuklendi = false;
    // The load starts only if the user agreed and the editor still exists; the tests run in that
    // order because the answer comes after a wait.
    if (co_await degisiklikleriBirak(ek) && ben)
        yuklendi = co_await yukleme(Yukleme::istenen);
    if (!ben)
        co_return;
    yenileniyor_ = false;
    if (yuklendi && yenilendi)
        yenilendi();
}

// Reads the server's document for comparison and leaves durum_ alone. Any failure becomes an empty
// result, so the caller cannot tell a lost connection from a bad answer. No member is used after
// the wait, hence no QPointer.
QCoro::Task<std::optional<ProgramBelgesi>> DersCizelgesiEkrani::servistekiBelge()
{
    try {
        auto cagri = [adres = yol(id_)](ApiIstemcisi &i) { return i.get(adres); };
        const Json cevap = co_await OturumKapsami::oku().istek(cagri);
        const auto belge = cevap.find("belge");
        co_return ProgramBelgesi::fromJson(belge == cevap.end() ? Json() : *belge);
    } catch (...) {
        co_return std::nullopt;
    }
}

// Turns the callback of yenile into a yes or no. The lambda may refer to the local variable
// because this coroutine stays suspended, with its locals alive, until yenile has finished.
QCoro::Task<bool> DersCizelgesiEkrani::istenenYenileme()
{
    bool yuklendi = false;
    // Named: GCC 12 destroys a capturing lambda made inside co_await twice.
    const std::function<void()> yenilendi = [&yuklendi] { yuklendi = true; };
    co_await yenile(yenilendi);
    co_return yuklendi;
}

// Hidden at once but deleted later from the event loop, as one of its own signals may still be
// running. The pointer is cleared so that guncelle builds a new view next time.
void DersCizelgesiEkrani::verileriBirak()
{
    if (veriler_) {
        veriler_->hide();
        veriler_->deleteLater();
        veriler_ = nullptr;
    }
}

// Decides whether a save goes now, is held, or is not needed. With nothing changed it returns
// silently, so Ctrl+S on an unchanged timetable sends no request.
QCoro::Task<> DersCizelgesiEkrani::kaydet()
{
    // A reload under way would put the version it loads under the one saved.
    if (!durum_.belge || !durum_.kirli || yenileniyor_)
        co_return;
    // What the reader would refuse is not sent: the timetable could never
    // be opened again.
    if (const std::optional<QString> hata = ders_programi_modeli::okunamazsa(*durum_.belge)) {
        bildir(*hata, true);
        co_return;
    }
    // The body and the change counter are taken together at the press, so the counter tells
    // exactly which edits the body contains.
    KayitAni an{durum_.kayitGovdesi(), durum_.degisiklikSayaci()};
    // Asked for again while a save runs: what stands now goes when that one
    // is done, on the version it answers; edits made after this press stay
    // unsaved.
    if (durum_.kaydediliyor) {
        // Only one save is held. If the user presses at counter 6 and again at 8 while 5 is being
        // sent, the snapshot of 8 replaces that of 6, which it follows.
        siradakiKayit_ = std::move(an);
        guncelle();
        co_return;
    }
    co_await gonder(std::move(an));
}

// Sends one snapshot and then the one held behind it, if any. Only one of these runs at a time,
// which kaydet ensures through durum_.kaydediliyor.
QCoro::Task<> DersCizelgesiEkrani::gonder(KayitAni an)
{
    QPointer<DersCizelgesiEkrani> ben(this);
    durum_.kaydediliyor = true;
    guncelle();
    // The version the save is based on is the one held when it leaves: a
    // save held behind another goes on the version that one made.
    Json govde = std::move(an.govde);
    // With version 7 held, the first save leaves with 7 and is answered with 8; the save held
    // behind it then leaves with 8. Had the version been fixed at the press, the second would
    // still name 7.
    govde["surum"] = durum_.surum;
    bool kaydedildi = false;
    try {
        auto cagri = [adres = yol(id_), govde](ApiIstemcisi &i) { return i.put(adres, govde); };
        const Json cevap = co_await OturumKapsami::oku().istek(cagri);
        if (!ben)
            co_return;
        const qint64 yeni = surumOku(cevap);
        // The counter of the snapshot goes along because the user may have edited during the
        // request: the state can then tell saved edits from later ones.
        durum_.kaydedildi(yeni, an.sayac);
        kaydedildi = true;
        bildir(QStringLiteral("Kaydedildi (") + QString::number(yeni) + QStringLiteral(". sürüm)."));
    } catch (...) {
        if (!ben)
            co_return;
        bildir(ders_programi_modeli::hataMetni(std::current_exception()), true);
    }
    // Cleared whether the save succeeded or failed; otherwise the turning mark would stay and
    // later presses would only be held.
    durum_.kaydediliyor = false;
    // A save refused says why; the one held behind it would only be
    // refused again.
    const std::optional<KayitAni> sonraki = std::exchange(siradakiKayit_, std::nullopt);
    guncelle();
    // Nothing more is sent if the first save failed or if the held snapshot has the same counter,
    // which means it contains the same edits. The call is not awaited: it starts at once and runs
    // on its own.
    if (kaydedildi && sonraki && sonraki->sayac != an.sayac)
        gonder(*sonraki);
}

// Lists the versions, lets the user pick one, asks about unsaved edits, has the server restore it,
// and loads the result. The server saves the restored content as a new version, so the history
// grows and the editor must load again.
QCoro::Task<> DersCizelgesiEkrani::surumler()
{
    QPointer<DersCizelgesiEkrani> ben(this);
    QList<SurumKaydi> liste;
    try {
        auto cagri = [adres = yol(id_, QStringLiteral("/surumler"))](ApiIstemcisi &i) { return i.get(adres); };
        liste = SurumKaydi::liste(co_await OturumKapsami::oku().istek(cagri));
    } catch (...) {
        if (ben)
            bildir(ders_programi_modeli::hataMetni(std::current_exception()), true);
        co_return;
    }
    if (!ben)
        co_return;
    const std::optional<qint64> secilen = co_await SurumlerPenceresi::goster(this, liste, durum_.surum);
    if (!ben || !secilen)
        co_return;
    const bool birak = co_await degisiklikleriBirak();
    if (!birak || !ben)
        co_return;
    // Taken after the user has agreed to drop the edits and before the request leaves. yukleme
    // compares it with the counter at load time to find edits made in between.
    const quint64 birakilan = durum_.degisiklikSayaci();
    QString geriYuklendi;
    try {
        auto cagri = [adres = yol(id_, QStringLiteral("/surumler/") + QString::number(*secilen) + QStringLiteral("/geri-yukle")),
                      govde = Json{{"surum", durum_.surum}}](ApiIstemcisi &i) { return i.post(adres, govde); };
        const Json cevap = co_await OturumKapsami::oku().istek(cagri);
        if (!ben)
            co_return;
        geriYuklendi = QString::number(*secilen) + QStringLiteral(". sürümün içeriği geri yüklendi ve ")
            + QString::number(surumOku(cevap)) + QStringLiteral(". sürüm olarak kaydedildi. Geçmiş silinmez.");
        bildir(geriYuklendi);
    } catch (...) {
        if (ben)
            bildir(ders_programi_modeli::hataMetni(std::current_exception()), true);
        co_return;
    }
    // Edits made while the restore ran (a dialog confirmed meanwhile) are
    // not in the version loaded: kept one undo step away, and told.
    if (co_await yukleme(Yukleme::tam, birakilan) && ben && saklananDegisiklikler())
        bildir(geriYuklendi
               + QStringLiteral(" Geri yükleme sürerken yaptığınız değişiklikler bu sürümde yok; Ctrl+Z (Geri al) onları, geri "
                                "yüklemeden önceki programla birlikte geri getirir."));
}

// True means the caller may go on: either there is nothing unsaved or the user let it go. It
// discards nothing itself; each caller does that in its own way.
QCoro::Task<bool> DersCizelgesiEkrani::degisiklikleriBirak(const QString &ek)
{
    if (!kaydedilmemisVar())
        co_return true;
    co_return co_await KapanisSorusu::sor(this, ek);
}

// Hands the same question to whoever wants to close the editor; the state stays untouched whatever
// the answer.
QCoro::Task<bool> DersCizelgesiEkrani::kapanabilir()
{
    return degisiklikleriBirak();
}

QCoro::Task<> DersCizelgesiEkrani::geri()
{
    QPointer<DersCizelgesiEkrani> ben(this);
    const bool tamam = co_await degisiklikleriBirak();
    if (!tamam || !ben)
        co_return;
    // The user let the edits go: the close itself asks nothing more.
    durum_.kirli = false;
    durum_.geriYigini.clear();
    durum_.yineleYigini.clear();
    // Inside a page stack the editor is a page and the stack removes it; otherwise it is closed as
    // a widget.
    if (BolumYigini::bul(this))
        BolumYigini::sayfaKapat(this);
    else
        close();
}

// ---- toolbar commands

QCoro::Task<> DersCizelgesiEkrani::adiDegistir()
{
    if (!durum_.belge)
        co_return;
    QPointer<DersCizelgesiEkrani> ben(this);
    const QList<MetinFormu::Alan> alanlar{{QStringLiteral("Ad"), durum_.ad, true}};
    const auto sonuc = co_await MetinFormu::goster(this, alanlar, QStringLiteral("Programın adı"));
    if (!ben || !sonuc || sonuc->isEmpty())
        co_return;
    if (durum_.adiDegistir(sonuc->front()))
        guncelle();
}

// Asks for the settings, runs the generator in its dialog, and applies the candidate the user
// picks. The whole run is stored first, so the other candidates can be reached later through
// adaylariGoster.
QCoro::Task<> DersCizelgesiEkrani::olustur()
{
    if (!durum_.belge)
        co_return;
    QPointer<DersCizelgesiEkrani> ben(this);
    const QStringList uyarilar = program_olusturma::gunSiniriUyarilari(*durum_.belge);
    const bool bekleyenVar = !durum_.bekleyenler().isEmpty();
    // Stays set across both dialogs, including the moment between them when no window covers the
    // editor, so no reload can slip in. Each way out past this point clears it, unless the editor
    // itself is gone.
    olusturuluyor_ = true;
    const std::optional<OlusturmaAyari> ayar =
        co_await program_olustur_penceresi::olusturmaAyariSor(this, bekleyenVar, uyarilar);
    if (!ben)
        co_return;
    if (!ayar || !durum_.belge) {
        olusturuluyor_ = false;
        co_return;
    }
    // A card in hand is let go before the generator starts, and the grid redrawn, so that it is
    // not still held when the placements change.
    durum_.birak();
    guncelle();
    const auto secim = co_await ProgramOlusturPenceresi::goster(this, *durum_.belge, *ayar);
    if (!ben)
        co_return;
    olusturuluyor_ = false;
    if (!secim)
        co_return;
    durum_.adaylarGeldi(secim->first);
    // The result is the list of candidates with the index of the chosen one.
    adayUygula(secim->first[secim->second]);
}

QCoro::Task<> DersCizelgesiEkrani::adaylariGoster()
{
    if (!durum_.sonAdaylar())
        co_return;
    // The run stays for the editor's life; while none of it fits the cards
    // the button says why nothing is offered.
    if (durum_.uyanAdaylar().isEmpty()) {
        bildir(QStringLiteral("Son oluşturmanın adaylarından hiçbiri programın şimdiki kartlarına uymuyor. Kartlardaki son "
                              "değişikliği geri alın ya da programı yeniden oluşturun."),
               true);
        co_return;
    }
    QPointer<DersCizelgesiEkrani> ben(this);
    // Those that still fit the cards, each under its number in the run.
    QList<OlusanAday> adaylar;
    // The dialog answers with a row in this shortened list, not an index in the run. If candidates
    // 0 and 2 still fit, choosing the second row gives 1, and adaylar[1] is the run's candidate 2.
    for (qsizetype i : durum_.uyanAdaylar())
        adaylar.append(durum_.uyarlanmis(i));
    const std::optional<int> secilen = co_await AdayListesiPenceresi::goster(this, adaylar);
    if (ben && secilen)
        adayUygula(adaylar[*secilen]);
}

void DersCizelgesiEkrani::adayUygula(const OlusanAday &aday)
{
    // Goes into the state as one change that can be undone, which the notice below relies on.
    // Nothing is saved yet.
    durum_.adayUygula(aday);
    guncelle();
    bildir(QStringLiteral("Aday ") + QString::number(aday.numara)
           + QStringLiteral(" uygulandı. Beğenmezseniz Ctrl+Z ile geri alın; beğenirseniz kaydedin."));
}

// Picks the PDF builder and the file name prefix by the menu entry's key; an unknown key ends
// without opening anything.
QCoro::Task<> DersCizelgesiEkrani::yazdir(QString deger)
{
    if (!durum_.belge)
        co_return;
    using Kurucu = pdf::PdfBelgesi (*)(const RaporBasligi &, const ProgramBelgesi &, const QString &);
    // The builder gets its own copies of the document and the name, so edits made while the PDF is
    // being prepared do not reach into it.
    const ProgramBelgesi belge = *durum_.belge;
    const QString ad = durum_.ad;
    QString onEk;
    PdfKurucu kurucu;
    // Covers the two builders that share one signature; the wide sheets take an extra flag and get
    // their own lambda. The chosen function is captured by value, since the builder is called
    // after this helper's argument is gone.
    auto kur = [&](Kurucu k) { kurucu = [belge, ad, k](const RaporBasligi &c) { return k(c, belge, ad); }; };
    if (deger == QLatin1String("sube")) {
        onEk = QStringLiteral("Sube_Programlari_");
        kur(&ders_programi_pdf::subeProgramlariPdf);
    } else if (deger == QLatin1String("ogretmen")) {
        onEk = QStringLiteral("Ogretmen_Programlari_");
        kur(&ders_programi_pdf::ogretmenProgramlariPdf);
    } else if (deger == QLatin1String("sube_carsaf") || deger == QLatin1String("ogretmen_carsaf")) {
        const bool ogretmen = deger == QLatin1String("ogretmen_carsaf");
        onEk = ogretmen ? QStringLiteral("Ogretmen_Carsafi_") : QStringLiteral("Sube_Carsafi_");
        kurucu = [belge, ad, ogretmen](const RaporBasligi &c) { return ders_programi_pdf::carsafPdf(c, belge, ad, ogretmen); };
    } else {
        co_return;
    }
    co_await raporlar_ekrani::raporPdfAc(this, onEk + ders_programi_modeli::dosyaAdi(ad) + QStringLiteral(".pdf"), kurucu);
}

// Most steps are undone at once. A step that would also take away data changes made since a reload
// goes through the question in veriliGeriAl.
void DersCizelgesiEkrani::geriAl()
{
    if (durum_.geriYigini.isEmpty())
        return;
    if (durum_.geriAlmaVeriyiGoturur()) {
        veriliGeriAl();
        return;
    }
    durum_.geriAl();
    guncelle();
}

QCoro::Task<> DersCizelgesiEkrani::veriliGeriAl()
{
    // A held Ctrl+Z asks once.
    if (geriAlmaSoruluyor_)
        co_return;
    QPointer<DersCizelgesiEkrani> ben(this);
    geriAlmaSoruluyor_ = true;
    const bool evet = co_await ortak::sor(
        this, QStringLiteral("Sonraki veri değişiklikleri gider"),
        QStringLiteral("Geri alınca yenilemeden önceki kaydedilmemiş program gelir; yeniledikten sonra \"Veriler\"de, şube ya "
                       "da öğretmen saatlerinde yaptığınız değişiklikler onda yok. Geri alınsın mı?"),
        QStringLiteral("Vazgeç"), QStringLiteral("Geri al"), std::nullopt, std::nullopt,
        QStringLiteral("Yinele (Ctrl+Y) onları geri getirir; çizelgede yeni bir değişiklik yapınca kaybolurlar."));
    if (!ben)
        co_return;
    geriAlmaSoruluyor_ = false;
    // What was asked about is still the next step.
    if (evet && durum_.geriAlmaVeriyiGoturur()) {
        durum_.geriAl();
        guncelle();
    }
}

void DersCizelgesiEkrani::yinele()
{
    if (durum_.yineleYigini.isEmpty())
        return;
    durum_.yinele();
    guncelle();
}

// ---- grid

void DersCizelgesiEkrani::kipSec(int kip)
{
    durum_.kip = kip;
    durum_.birak();
    // The data view starts afresh each time: at its last section, with no
    // search and no filter.
    if (kip != 1)
        verileriBirak();
    guncelle();
}

void DersCizelgesiEkrani::gorunumSec(CizelgeGorunumu gorunum)
{
    durum_.gorunum = gorunum;
    guncelle();
}

void DersCizelgesiEkrani::yakinlikSec(std::optional<double> yakinlik)
{
    durum_.yakinlik = yakinlik;
    guncelle();
}

void DersCizelgesiEkrani::kartaDokun(qsizetype indeks)
{
    durum_.kartaDokun(indeks);
    guncelle();
}

// Opens the availability form for the row's class section or teacher. It does nothing while a card
// is in hand or in the classroom view. The pointers into the document are read only before the
// wait; afterwards the row is found again by its id.
QCoro::Task<> DersCizelgesiEkrani::satiraDokun(QString satirId)
{
    if (!durum_.belge || durum_.tutulan || durum_.gorunum == CizelgeGorunumu::derslikler)
        co_return;
    QPointer<DersCizelgesiEkrani> ben(this);
    const Okul &okul = durum_.belge->okul;
    UygunlukGirdisi g;
    g.gunler = okul.gunler;
    if (durum_.gorunum == CizelgeGorunumu::subeler) {
        const Sube *s = okul.subeler.bul(satirId);
        if (!s)
            co_return;
        const ZilTakimi *zil = okul.zil.bul(s->zil);
        g.baslik = s->ad + QStringLiteral(" şubesinin günleri");
        g.aciklama = QStringLiteral("Şubenin okulda olmadığı saatleri (işletme günleri, MESEM günleri, kısa günler) kapatın.");
        // A section's form has as many hours as its own bell set; with no such set it gets 0. A
        // teacher's form below uses the hour count of the whole school, as a teacher is not tied
        // to one bell set.
        g.saatSayisi = zil ? zil->enSonSira() : 0;
        g.kapali = s->kapali;
        g.baglantiEtiketi = QStringLiteral("Öğrenci listesindeki sınıfı");
        for (const QString &sinif : std::as_const(siniflar_))
            g.baglantilar.append({sinif, sinif});
        g.bagli = s->sinifAdi;
        const std::optional<UygunlukSonucu> sonuc = co_await UygunlukPenceresi::goster(this, g);
        // Redraws only when the state reports that something changed; a cancelled form changes
        // nothing.
        if (ben && sonuc && durum_.subeUygunlugu(satirId, sonuc->kapali, sonuc->bagli))
            guncelle();
        co_return;
    }
    const Ogretmen *o = okul.ogretmenler.bul(satirId);
    if (!o)
        co_return;
    g.baslik = o->ad;
    g.aciklama = QStringLiteral("Hücreye tıklayın: uygun → kapalı (×, hiçbir şey konmaz) → yalnız göreve açık (ör. koordinatörlük "
                                "günü; ders konmaz). Gün ya da saat başlığına tıklamak bütün satırı ya da sütunu değiştirir.");
    g.saatSayisi = cizelge_satirlari::saatSayisi(okul);
    g.kapali = o->kapali;
    g.yalnizGorev = o->yalnizGorev;
    g.gorevAcik = true;
    g.baglantiEtiketi = QStringLiteral("Kavrola hesabı");
    for (const Hesap &h : std::as_const(hesaplar_))
        g.baglantilar.append({h.id, h.adSoyad});
    g.bagli = o->kullaniciId;
    const std::optional<UygunlukSonucu> sonuc = co_await UygunlukPenceresi::goster(this, g);
    if (ben && sonuc && durum_.ogretmenUygunlugu(satirId, sonuc->kapali, sonuc->gorev, sonuc->bagli))
        guncelle();
}

void DersCizelgesiEkrani::al(const QString &atama, qint64 uzunluk, std::optional<qsizetype> yer)
{
    durum_.al(atama, uzunluk, yer);
    // Has to come before guncelle, because the flag is meant for the very next build of the grid.
    alan_->kartAlindi();
    guncelle();
}

void DersCizelgesiEkrani::hucreyeDokun(const Hucre &hucre)
{
    // A returned text is the reason the cell was refused. It is shown and the grid is left as it
    // is; without one the touch was accepted and the grid is redrawn.
    if (const std::optional<QString> neden = durum_.hucreyeDokun(hucre)) {
        bildir(*neden, true);
        return;
    }
    guncelle();
}

// Bound to Escape, which is also pressed with no card in hand; leaving early spares a redraw then.
void DersCizelgesiEkrani::birak()
{
    if (!durum_.tutulan)
        return;
    durum_.birak();
    guncelle();
}

void DersCizelgesiEkrani::seciliKapat()
{
    durum_.secili.reset();
    guncelle();
}

void DersCizelgesiEkrani::kilit(qsizetype indeks)
{
    durum_.kilit(indeks);
    guncelle();
}

void DersCizelgesiEkrani::kaldir(qsizetype indeks)
{
    durum_.kaldir(indeks);
    guncelle();
}

void DersCizelgesiEkrani::birlestir(qsizetype indeks)
{
    if (const std::optional<QString> hata = durum_.birlestir(indeks))
        bildir(*hata, true);
    guncelle();
}

QCoro::Task<> DersCizelgesiEkrani::bol(qsizetype indeks)
{
    // The index comes from the grid and is checked against the document before use; a bad index, a
    // missing document or an unknown lesson all end here quietly.
    const Yerlesim *y = durum_.belge && indeks >= 0 && indeks < durum_.belge->yerlesimler.size()
        ? &durum_.belge->yerlesimler[indeks]
        : nullptr;
    const Atama *atama = y ? durum_.belge->okul.atamalar.bul(y->atama) : nullptr;
    if (!atama)
        co_return;
    QPointer<DersCizelgesiEkrani> ben(this);
    // The lesson's name and length are copied into the call, so the dialog does not depend on
    // pointers into the document while it is open.
    const auto parcalar = co_await parcalariSor(atama->ad, y->uzunluk);
    if (!ben || !parcalar)
        co_return;
    if (const std::optional<QString> hata = durum_.bol(indeks, *parcalar))
        bildir(*hata, true);
    guncelle();
}

QCoro::Task<> DersCizelgesiEkrani::bekleyenBol(QString atamaId, qint64 uzunluk)
{
    const Atama *atama = durum_.belge ? durum_.belge->okul.atamalar.bul(atamaId) : nullptr;
    // A card of one hour cannot be split into two whole parts.
    if (!atama || uzunluk < 2)
        co_return;
    QPointer<DersCizelgesiEkrani> ben(this);
    const auto parcalar = co_await parcalariSor(atama->ad, uzunluk);
    if (!ben || !parcalar)
        co_return;
    if (const std::optional<QString> hata = durum_.bekleyenBol(atamaId, uzunluk, *parcalar))
        bildir(*hata, true);
    guncelle();
}

// Asks how a card is to be split and returns the parts only if they are valid. An empty result
// means the user cancelled, the editor went away, or the text was refused with a notice; the
// callers treat these alike.
QCoro::Task<std::optional<QList<qint64>>> DersCizelgesiEkrani::parcalariSor(QString dersAdi, qint64 uzunluk)
{
    QPointer<DersCizelgesiEkrani> ben(this);
    // Suggests a split into halves with the larger part first: 5 hours give 3 and 2, 3 hours give
    // 2 and 1. The same text is the field's first value, so it can be accepted unchanged.
    const QString ornek = duzenleme::dagilimMetni({uzunluk - uzunluk / 2, uzunluk / 2});
    const QList<MetinFormu::Alan> alanlar{{QStringLiteral("Parçalar (ör. ") + ornek + QLatin1Char(')'), ornek, true}};
    const auto metin = co_await MetinFormu::goster(
        this, alanlar,
        dersAdi + QStringLiteral(": ") + QString::number(uzunluk) + QStringLiteral(" saatlik kartı böl"),
        QStringLiteral("Her rakam bir kart: \"11\" iki tek saat, \"21\" önce 2 sonra 1 saat. 10 ve üstü için artı kullanın "
                       "(\"10+2\"). Yerleşmiş kartın parçaları aynı yerde art arda kalır."),
        QStringLiteral("Böl"));
    if (!ben || !metin || metin->isEmpty())
        co_return std::nullopt;
    const std::optional<QList<qint64>> parcalar = duzenleme::dagilimOku(metin->front());
    qint64 toplam = 0;
    for (qint64 p : parcalar.value_or(QList<qint64>{}))
        toplam += p;
    // For a card of 4 hours, 3 and 1 pass; 2 and 1 fail because they make 3, and a lone 4 fails
    // because it splits nothing. Text that cannot be read counts as no parts and fails too.
    if (!parcalar || parcalar->size() < 2 || toplam != uzunluk) {
        bildir(QStringLiteral("Parçaların toplamı ") + QString::number(uzunluk)
                   + QStringLiteral(" olmalı ve en az iki parça olmalı."),
               true);
        co_return std::nullopt;
    }
    co_return parcalar;
}

QCoro::Task<> DersCizelgesiEkrani::ihlalleriGoster()
{
    // Before there is a check result there is nothing to list, so the press does nothing.
    if (durum_.dogrulama)
        co_await IhlalPenceresi::goster(this, *durum_.dogrulama);
}

void DersCizelgesiEkrani::aramaDegisti(const QString &anahtar)
{
    durum_.aramaAnahtari = anahtar;
    guncelle();
}

void DersCizelgesiEkrani::panelTercihi(bool genis)
{
    durum_.panelGenis = genis;
    guncelle();
}

void DersCizelgesiEkrani::veriDegisti()
{
    durum_.veriDegisti();
    // The data view has shown its own change already.
    guncelle(false);
}
