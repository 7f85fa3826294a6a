/*
 * Shows and edits the school's MESEM week, by teacher or by class. The tab loads the programme
 * into program_, and a load, an editor's save or a settings save replaces it whole and goes
 * through insa(), which either hands it to the editor already on screen or builds the body again.
 * A tapped cell opens a dialog whose result goes into the editor's draft and is sent with the next
 * save. Wide tabs keep list and editor side by side, narrow ones open the teacher on a page.
 * Waiting coroutines hold a QPointer to their widget, since it may be gone when they resume.
 */
#include "ekranlar/mesem/mesem_program_ekrani.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/duz_metin.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/mesem/mesem_hafta_cizelgesi.h"
#include "ekranlar/mesem/mesem_havuz_sekmesi.h"
#include "ekranlar/mesem/mesem_ortak.h"
#include "ekranlar/mesem/mesem_program_ayarlari.h"
#include "ekranlar/mesem/mesem_program_parcalari.h"
#include "ekranlar/mesem/mesem_sinif_programi.h"
#include "theme/app_theme.h"

#include <QScopeGuard>
#include <QCloseEvent>
#include <QCompleter>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QVBoxLayout>

using mesem_ortak::yazi;
using mesem_renk::renk;

namespace {

// A teacher editor on a page of its own (the tab's narrow layout); leaving
// with unsaved changes asks first.
class OgretmenProgramiSayfasi : public QWidget
{
public:
    // The editor gets an empty change callback: this page asks duzenleyici_->degisti() itself when
    // it is being left, so the tab's own flag stays out of it. Saved programmes still reach the
    // tab through kaydedildi.
    OgretmenProgramiSayfasi(const MesemProgrami &program, const MesemOgretmen &ogretmen,
                            std::function<void(MesemProgrami)> kaydedildi)
    {
        setObjectName(QStringLiteral("ogretmen_programi_sayfasi"));
        auto *d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        d->addWidget(new MesemSayfaCubugu(ogretmen.adSoyad, [this] { kapat(); }, this));
        auto *kaydirma = new MesemListesi(1100, this);
        duzenleyici_ = new ProgramDuzenleyici(program, ogretmen, std::move(kaydedildi), {}, kaydirma->sutun());
        kaydirma->duzen()->addWidget(duzenleyici_);
        d->addWidget(kaydirma, 1);
    }

    // Both the back button and closeEvent end up here. Without changes the page closes at once;
    // with changes it closes only after the user agrees, and a "no" leaves page and draft as they
    // were.
    QCoro::Task<> kapat()
    {
        QPointer<OgretmenProgramiSayfasi> ben(this);
        if (duzenleyici_ && duzenleyici_->degisti()) {
            const bool cik = co_await mesem_program_parcalari::kaydetmedenCikilsinMi(this);
            // ben is tested after the wait, because the page can be destroyed while the question
            // is open; from here on members are reached through it and not through this.
            if (!cik || !ben)
                co_return;
            // The flag is dropped before the page is closed. Otherwise a closeEvent that follows
            // would still find unsaved changes, refuse, and ask the same question again.
            if (ben->duzenleyici_)
                ben->duzenleyici_->degistiYap(false);
        }
        if (ben)
            mesem_ortak::sayfayiKapat(ben);
    }

protected:
    void closeEvent(QCloseEvent *olay) override
    {
        if (duzenleyici_ && duzenleyici_->degisti()) {
            // A close event needs its answer now and cannot wait for the user. It is refused, and
            // kapat() asks and closes the page later if the user agrees.
            olay->ignore();
            kapat();
            return;
        }
        QWidget::closeEvent(olay);
    }

private:
    QPointer<ProgramDuzenleyici> duzenleyici_;
};

} // namespace

// ---- DersPenceresi

DersPenceresi::DersPenceresi(const MesemProgrami &program, const QString &ogretmenId, int gun, int saat,
                             std::optional<OgretmenTaslagi::Hucre> mevcut, QWidget *ebeveyn)
    : HaftaDersPenceresi(QStringLiteral("ders_penceresi"), ebeveyn), secim_(program, ogretmenId, gun, saat, std::move(mevcut))
{
    // The dialog's state lives in secim_; the widgets below only mirror it. That lets
    // secimleriKur() throw the chips away and draw them again after a choice without losing
    // anything.
    baslikKoy(secim_.baslik());
    auto *ic = new QWidget;
    auto *d = new QVBoxLayout(ic);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);
    d->addWidget(mesem_ortak::alanBasligi(QStringLiteral("Ders adı"), Ikon::kitap, 12.5, ic));
    ders_ = new SuzulenSecim(program.dersler, mesem_program::dersAdiEnCok, ic);
    ders_->setObjectName(QStringLiteral("ders_adi"));
    ders_->setMetin(secim_.ilkAd());
    // An error shown by an earlier tamam() no longer fits once another name is picked, so it is
    // cleared both in secim_ and on screen. Clearing only the label would bring it back at the
    // next secimleriKur().
    connect(ders_, &SuzulenSecim::secildi, this, [this] {
        secim_.hataTemizle();
        hataGoster(std::nullopt);
    });
    d->addWidget(ders_);
    d->addWidget(yazi(program.dersler.isEmpty() ? QStringLiteral("Ders adını yazın; ders havuzuna eklenir.")
                                                : QStringLiteral("Listeden seçin ya da yeni bir ad yazın."),
                      12, 400, ortak::TemaRengi::ikincilYazi, ic, QStringLiteral("ders_aciklamasi")));
    // Shown only when the classes of this hour came with differing lesson names: the dialog has
    // one name field, so saving levels them.
    if (secim_.farkliAdlar())
        d->addWidget(yazi(QStringLiteral("Bu saatteki sınıfların ders adları farklıydı; kaydedince hepsine bu ad yazılır."),
                          12, 400, ortak::TemaRengi::ikincilYazi, ic, QStringLiteral("farkli_adlar")));
    d->addWidget(yazi(QStringLiteral("Sınıflar"), 14, 800, ortak::TemaRengi::yazi, ic));
    d->addWidget(yazi(QStringLiteral("Birden çok sınıf seçilirse birleşik ders olur."), 12, 400,
                      ortak::TemaRengi::ikincilYazi, ic));
    secimler_ = new QWidget(ic);
    new QVBoxLayout(secimler_);
    secimler_->layout()->setContentsMargins(0, 0, 0, 0);
    d->addWidget(secimler_);
    d->addStretch();
    govdeKur(ic, secim_.doluydu());
    secimleriKur();
    resize(560, 620);
    // The name is what the dialog asks first: what is typed as it opens (a
    // double click on the cell, then the name at once) goes there.
    ders_->setFocus(Qt::OtherFocusReason);
}

// Removing is an accepted result, not a cancel: it returns a default-built Hucre, which
// hucreDuzenle() writes over the old cell. Having no value at all would leave the draft untouched.
void DersPenceresi::kaldir()
{
    sonuc_ = OgretmenTaslagi::Hucre();
    accept();
}

// The arguments are taken by value because this is a coroutine: a reference to the caller's
// programme or cell might not last until the dialog closes. The dialog therefore also works on the
// programme as it was when it opened.
QCoro::Task<std::optional<OgretmenTaslagi::Hucre>> DersPenceresi::sor(QWidget *baglam, MesemProgrami program,
                                                                     QString ogretmenId, int gun, int saat,
                                                                     std::optional<OgretmenTaslagi::Hucre> mevcut)
{
    auto *p = new DersPenceresi(program, ogretmenId, gun, saat, std::move(mevcut), baglam ? baglam->window() : nullptr);
    co_return co_await cizelge_ogeleri::kabulSonucu<OgretmenTaslagi::Hucre>(
        p, [](DersPenceresi &d) { return d.sonuc().value_or(OgretmenTaslagi::Hucre()); });
}

// Draws the chips anew from secim_, and runs again after each choice. One choice can change more
// than its own chip: labels, which chips can be used, and which classes have a branch row below.
// The error line is refreshed last, so a caller only has to change secim_ and call this.
void DersPenceresi::secimleriKur()
{
    ortak::duzeniBosalt(secimler_->layout());
    auto *d = static_cast<QVBoxLayout *>(secimler_->layout());
    // The old button went with the emptied layout. The pointer stays null when there are no other
    // classes to offer.
    obur_ = nullptr;
    const auto cipler = [&](const QList<MesemSinifKaydi> &liste, const QString &ad) {
        auto *kutu = new QWidget(secimler_);
        kutu->setObjectName(ad);
        auto *akis = new AkisDuzeni(kutu);
        for (const MesemSinifKaydi &k : liste) {
            QPushButton *c = mesem_ortak::secimCipi(secim_.cipEtiketi(k), secim_.sinifSecili(k.sinif), secim_.cipEtkin(k), kutu);
            c->setObjectName(QStringLiteral("sinif"));
            c->setProperty("sinif", k.sinif.ad());
            c->setToolTip(duz_metin::ipucu(secim_.cipIpucu(k)));
            // k is copied into the handler: the loop's reference is valid only during this pass,
            // while the chip is pressed much later.
            connect(c, &QPushButton::toggled, this, [this, k](bool secili) {
                secim_.sinifSec(k, secili);
                secimleriKur();
            });
            akis->addWidget(c);
        }
        d->addWidget(kutu);
    };
    if (secim_.anaSiniflar().isEmpty())
        d->addWidget(yazi(QStringLiteral("Okulda sınıf bulunamadı: önce öğrenci listesini yükleyin."), 13, 400,
                          ortak::TemaRengi::ikincilYazi, secimler_, QStringLiteral("sinifsiz")));
    else
        cipler(secim_.anaSiniflar(), QStringLiteral("ana_siniflar"));
    // Classes of other units stay folded behind a button that tells how many there are; with 4 of
    // them it ends in "(4)". Whether they are open is kept in secim_, so the fold survives the
    // rebuild that each choice causes.
    if (!secim_.oburSiniflar().isEmpty()) {
        obur_ = new QPushButton(secim_.oburAcik() ? QStringLiteral("Öbür sınıfları gizle")
                                                  : QStringLiteral("Öbür birimlerin sınıfları (%1)").arg(secim_.oburSiniflar().size()),
                                secimler_);
        obur_->setObjectName(QStringLiteral("obur"));
        ortak::rolVer(obur_, DugmeRolu::metin);
        ortak::ikonVer(obur_, secim_.oburAcik() ? Ikon::yukariOk : Ikon::asagiOk, 16);
        connect(obur_, &QPushButton::clicked, this, [this] {
            secim_.oburAc(!secim_.oburAcik());
            secimleriKur();
        });
        d->addWidget(obur_, 0, Qt::AlignLeft);
        if (secim_.oburAcik())
            cipler(secim_.oburSiniflar(), QStringLiteral("obur_siniflar"));
    }
    // One row per class that secim_ wants split into branches: first the chip for the whole class,
    // then one for each branch. Both kinds are looked up in the same secili() set, the whole class
    // as butun() and a branch as the same unit and class plus the branch name.
    for (const MesemSinifKaydi &k : secim_.dalSatirlari()) {
        d->addWidget(yazi(secim_.dalBasligi(k), 12.5, 800, ortak::TemaRengi::yazi, secimler_));
        auto *kutu = new QWidget(secimler_);
        kutu->setObjectName(QStringLiteral("dallar"));
        auto *akis = new AkisDuzeni(kutu);
        const MesemSinif butun = k.sinif.butun();
        QPushButton *b = mesem_ortak::secimCipi(secim_.butunEtiketi(k), secim_.secili().contains(butun), secim_.serbest(butun), kutu);
        b->setObjectName(QStringLiteral("butun"));
        // The property carries the name of the record's class, not that of butun; butunCipi() has
        // to be asked with that same class to find the chip.
        b->setProperty("sinif", k.sinif.ad());
        // Uses clicked and hands over no on/off state: butunSec() works out from the record alone
        // what the press means, and the rebuild then shows the outcome.
        connect(b, &QPushButton::clicked, this, [this, k] {
            secim_.butunSec(k);
            secimleriKur();
        });
        akis->addWidget(b);
        for (const MesemDal &dal : k.dallar) {
            const MesemSinif dalSinifi{butun.birim, butun.sinif, dal.dal};
            QPushButton *c = mesem_ortak::secimCipi(secim_.dalEtiketi(k, dal), secim_.secili().contains(dalSinifi),
                                                    secim_.serbest(dalSinifi), kutu);
            c->setObjectName(QStringLiteral("dal"));
            c->setProperty("sinif", dalSinifi.ad());
            connect(c, &QPushButton::toggled, this, [this, dalSinifi](bool secili) {
                secim_.dalSec(dalSinifi, secili);
                secimleriKur();
            });
            akis->addWidget(c);
        }
        d->addWidget(kutu);
    }
    // This is also how a refused tamam() tells the user why: secim_ keeps the error and the
    // rebuild puts it on screen.
    hataGoster(secim_.hata());
}

namespace {
// Finds a chip by the two marks secimleriKur() puts on it: the object name tells the kind (class,
// whole class or branch), the "sinif" property which class. Gives nullptr when no such chip is
// drawn, for instance for a class of another unit while those are folded away. The pointer is good
// only until the next rebuild.
QPushButton *ozelliklebul(QWidget *kok, const QString &ad, const QString &sinif)
{
    for (QPushButton *b : mesem_ortak::dugmeler(kok->layout())) {
        if (b->objectName() != ad)
            continue;
        if (b->property("sinif").toString() == sinif)
            return b;
    }
    return nullptr;
}
} // namespace

QPushButton *DersPenceresi::sinifCipi(const MesemSinif &sinif) const
{
    return ozelliklebul(secimler_, QStringLiteral("sinif"), sinif.ad());
}

QPushButton *DersPenceresi::butunCipi(const MesemSinif &sinif) const
{
    return ozelliklebul(secimler_, QStringLiteral("butun"), sinif.ad());
}

QPushButton *DersPenceresi::dalCipi(const MesemSinif &dal) const
{
    return ozelliklebul(secimler_, QStringLiteral("dal"), dal.ad());
}

// secim_ judges the typed name together with the chosen classes. When it returns nothing the
// dialog stays open with the choices intact and the error drawn; otherwise the cell is stored
// before accept(), because sor() reads it from sonuc() once the dialog is accepted.
void DersPenceresi::tamam()
{
    const std::optional<OgretmenTaslagi::Hucre> h = secim_.tamam(ders_->metin());
    if (!h) {
        secimleriKur();
        return;
    }
    sonuc_ = h;
    accept();
}

// ---- ProgramDuzenleyici

ProgramDuzenleyici::ProgramDuzenleyici(MesemProgrami program, MesemOgretmen ogretmen, Kaydedildi kaydedildi,
                                       DegistiBildir degistiBildir, QWidget *ebeveyn)
    : HaftaDuzenleyici(std::move(program), ogretmen.adSoyad, 800,
                       QStringLiteral("Hücreye dokunup sınıf ve ders adı seçin. Aynı saatte birden çok sınıf seçilirse "
                                      "birleşik ders olur. Dalları olan sınıfta ders bütün sınıfa ya da bir dala "
                                      "yazılabilir. Bir sınıfın (ya da dalın) o saati başka öğretmende ise seçilemez."),
                       true, nullptr, QStringLiteral("Bu öğretmenin programı"), std::move(kaydedildi),
                       std::move(degistiBildir), ebeveyn),
      ogretmen_(std::move(ogretmen))
{
    setObjectName(QStringLiteral("program_duzenleyici"));
    // Done here and not earlier, because taslakKur() needs ogretmen_.id, and members are set only
    // after the base constructor has finished. For the same reason the base can still read the
    // teacher's name before ogretmen is moved from.
    programdanKur();
    guncelle();
}

// Starts the draft over from program_. Cells changed in taslak_ since then are replaced, so this
// must not run while edits are to be kept.
void ProgramDuzenleyici::taslakKur()
{
    taslak_ = OgretmenTaslagi::kur(program_, ogretmen_.id);
}

// Edits one cell through the dialog. Nothing is written to the draft until the dialog returns a
// value, and nothing is sent to the service here: the change waits in taslak_ for the save.
QCoro::Task<> ProgramDuzenleyici::hucreDuzenle(int gun, int saat)
{
    QPointer<ProgramDuzenleyici> ben(this);
    std::optional<OgretmenTaslagi::Hucre> mevcut;
    // The cell is copied out, so no pointer from the draft is held across the wait, during which
    // the draft may be built again. An hour without a cell is passed on as no value.
    if (const OgretmenTaslagi::Hucre *h = taslak_.hucre(gun, saat))
        mevcut = *h;
    const std::optional<OgretmenTaslagi::Hucre> yeni = co_await DersPenceresi::sor(this, program_, ogretmen_.id, gun, saat, mevcut);
    if (!yeni || !ben)
        co_return;
    // Reached with an empty cell too, when the user removed the lesson; that overwrites the hour
    // just as a new lesson would.
    ben->hucreAyarla(gun, saat, *yeni);
}

void ProgramDuzenleyici::hucreAyarla(int gun, int saat, const OgretmenTaslagi::Hucre &hucre)
{
    taslak_.ayarla(gun, saat, hucre);
    degistiYap(true);
}

// Gives the address and the body of the save; no value means there is nothing to send. The id
// becomes a part of the path, so it goes through yolParcasi(), which throws for an id that cannot
// stand there.
std::optional<std::pair<QString, Json>> ProgramDuzenleyici::kayitIstegi()
{
    try {
        return std::pair{QStringLiteral("/v1/yonetim/mesem/program/") + api::yolParcasi(ogretmen_.id), taslak_.govde()};
    } catch (const std::invalid_argument &) {
        // An empty id, "." or ".." would name another address: nothing is sent.
        ortak::bildir(this, QStringLiteral("Öğretmenin kimliği geçersiz; program kaydedilmedi."), true);
        return std::nullopt;
    }
}

QString ProgramDuzenleyici::kaydedildiMetni() const
{
    return ogretmen_.adSoyad + QStringLiteral(": program kaydedildi.");
}

Json ProgramDuzenleyici::kayitOzu(const MesemProgrami &program) const
{
    return mesem_program::ogretmenOzu(program, ogretmen_.id);
}

// ---- MesemProgramSekmesi

MesemProgramSekmesi::MesemProgramSekmesi(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("program_sekmesi"));
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    sayfa_ = new MesemGovde([this] { yukle(); }, this);
    dis->addWidget(sayfa_);
    auto *icerik = new QWidget(sayfa_);
    icerik->setObjectName(QStringLiteral("icerik"));
    auto *d = new QVBoxLayout(icerik);
    d->setContentsMargins(16, 12, 16, 0);
    d->setSpacing(10);
    ust_ = new QWidget(icerik);
    auto *akis = new AkisDuzeni(ust_, 12, 8);
    // The numbers are the positions used everywhere else in this class: 0 is by teacher, 1 by
    // class. gorunumSec(i == 1) and the setSecili() calls depend on that order.
    gorunum_ = new BolumluSecim({{QStringLiteral("Öğretmene göre"), 0}, {QStringLiteral("Sınıfa göre"), 1}}, 0, ust_);
    gorunum_->setObjectName(QStringLiteral("gorunum"));
    ortak::ikonVer(gorunum_->dugme(0), Ikon::kisi, 16);
    ortak::ikonVer(gorunum_->dugme(1), Ikon::grup, 16);
    connect(gorunum_, &BolumluSecim::secildi, this, [this](int i) { gorunumSec(i == 1); });
    akis->addWidget(gorunum_);
    ozet_ = ortak::etiket(QString(), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, ust_);
    ozet_->setObjectName(QStringLiteral("ozet"));
    akis->addWidget(ozet_);
    auto *ayar = cizelge_ogeleri::dugme(QStringLiteral("Program ayarları"), DugmeRolu::cerceveli, std::nullopt, ust_);
    ortak::ikonVer(ayar, Ikon::ayar, 18);
    ayar->setObjectName(QStringLiteral("ayarlar"));
    connect(ayar, &QPushButton::clicked, this, [this] { ayarlar(); });
    akis->addWidget(ayar);
    d->addWidget(ust_);
    govde_ = new QWidget(icerik);
    new QVBoxLayout(govde_);
    govde_->layout()->setContentsMargins(0, 0, 0, 0);
    d->addWidget(govde_, 1);
    sayfa_->icerikKoy(icerik);
    tazelenir_ = Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return yukle(); });
    // The programme brings along the lesson names the cell dialog offers (program.dersler), so a
    // change in the pool means loading it again.
    connect(&mesem_havuz_ekrani::mesemHavuzDegisti(), &mesem_havuz_ekrani::HavuzBildirici::degisti, this, [this] { yukle(); });
    // Called while program_ is still empty, so the page has a state to show during the first load;
    // yukle() calls it again when the answer or an error comes.
    insa();
    yukle();
}

// Follows the current width, whereas kurulanGenis_ remembers the layout that was really built.
// Comparing the two tells when the body has to be built again. A width equal to genisEsik already
// counts as wide.
bool MesemProgramSekmesi::genis() const
{
    return width() >= mesem_program::genisEsik;
}

// Loads the programme and redraws. On failure only hata_ is set: program_ keeps the last good
// programme, also when the answer came but could not be read, since the parse throws before the
// assignment.
QCoro::Task<> MesemProgramSekmesi::yukle()
{
    QPointer<MesemProgramSekmesi> ben(this);
    try {
        Oturum &oturum = OturumKapsami::oku();
        // A named local lives in the coroutine's frame and so lasts as long as the wait on the
        // request.
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/mesem/program")); };
        const Json cevap = co_await oturum.istek(cagri);
        if (!ben)
            co_return;
        ben->program_ = MesemProgrami::json(cevap);
        ben->hata_.reset();
        ben->insa();
    } catch (const std::exception &h) {
        // The tab may have been closed before the error arrived; then there is nobody left to show
        // it to.
        if (ben) {
            ben->hata_ = api::hataMetni(h);
            ben->insa();
        }
    }
}

// The way in for programmes that come from a save. Going through insa() also refreshes what lies
// beside the editor: the summary line and the teachers' second lines.
void MesemProgramSekmesi::programAl(MesemProgrami program)
{
    program_ = std::move(program);
    insa();
}

// Brings the screen in line with program_, hata_ and the chosen view, disturbing as little as it
// can. It may be called at any time, also before the first load. The guard below runs on the early
// return too, which is why it checks satirlar_ itself.
void MesemProgramSekmesi::insa()
{
    // Laid out before control returns, so the page is never measured or
    // painted at its old height.
    const auto yerlesir = qScopeGuard([this] {
        if (satirlar_)
            uzun_liste::yerlestir(satirlar_->parentWidget());
        uzun_liste::yerlestir(govde_);
    });
    // Until the page agrees to show its content, nothing below runs, so program_ is not read while
    // empty and kuruldu_ stays false.
    if (!sayfa_->goster(program_.has_value(), hata_))
        return;
    ozet_->setText(mesem_program::ozetSatiri(*program_));
    gorunum_->setSecili(sinifaGore_ ? 1 : 0);
    // The body is built the first time, or when the teacher view was built for the other width:
    // built narrow and since widened, kurulanGenis_ is false and genis() true. Otherwise the
    // existing editor is given the new programme. The class view looks the same at both widths and
    // is not compared.
    if (!kuruldu_ || (!sinifaGore_ && kurulanGenis_ != genis()))
        govdeyiKur();
    else if (sinifaGore_)
        sinifGorunumu();
    else
        duzenleyiciyeVer();
}

// Builds the body from nothing for the current view and width. gorunumSec() calls it directly,
// because insa() would see a body that is already built and leave the old view standing.
void MesemProgramSekmesi::govdeyiKur()
{
    kuruldu_ = true;
    kurulanGenis_ = genis();
    // Read before the layout is emptied, as the search field goes with it; the text is put into
    // the new field below.
    const QString arama = arama_ ? arama_->text() : QString();
    ortak::duzeniBosalt(govde_->layout());
    // These point into the emptied layout. They are reset together, since the other methods take
    // null to mean "not built in this view": listeyiKur() stops without satirlar_, and
    // duzenleyiciyeVer() without ipucu_.
    liste_ = nullptr;
    arama_ = nullptr;
    satirlar_ = nullptr;
    sinifSecimi_ = nullptr;
    ipucu_ = nullptr;
    duzenleyici_.clear();
    sinifDuzenleyici_.clear();
    if (sinifaGore_) {
        sinifGorunumu();
        return;
    }
    auto *satir = new QWidget(govde_);
    auto *sd = new QHBoxLayout(satir);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(0);
    liste_ = new QWidget(satir);
    liste_->setObjectName(QStringLiteral("ogretmen_listesi"));
    auto *ld = new QVBoxLayout(liste_);
    ld->setContentsMargins(0, 0, genis() ? 12 : 0, 0);
    arama_ = mesem_ortak::aramaAlani(QStringLiteral("Öğretmen ara"), liste_);
    // The text is set before the connection is made, so that restoring it does not set off a
    // listeyiKur() of its own.
    arama_->setText(arama);
    connect(arama_, &QLineEdit::textChanged, this, [this] { listeyiKur(); });
    ld->addWidget(arama_);
    auto *kaydirma = new MesemListesi(genis() ? 300 : 820, liste_);
    kaydirma->cekinceYenile([this] { return yukle(); });
    satirlar_ = kaydirma->duzen();
    ld->addWidget(kaydirma, 1);
    // Wide: a list fixed at 300, a divider, and the editor's area taking the rest. Narrow: the
    // list alone, and ipucu_ stays null because the editor opens on its own page.
    if (genis()) {
        liste_->setFixedWidth(300);
        sd->addWidget(liste_);
        sd->addWidget(ortak::ayrac(satir, Qt::Vertical));
        auto *sag = new MesemListesi(1100, satir);
        sag->setObjectName(QStringLiteral("duzenleyici_alani"));
        sd->addWidget(sag, 1);
        // Despite the field's general type this is always a MesemListesi; duzenleyiciyeVer() casts
        // it back without a check, so nothing else may be stored here.
        ipucu_ = sag;
    } else {
        sd->addWidget(liste_, 1);
    }
    govde_->layout()->addWidget(satir);
    listeyiKur();
    duzenleyiciyeVer();
}

// Fills the teacher list again from program_ and the search text. The search field itself is not
// touched, so typing goes on undisturbed while the rows below it change.
void MesemProgramSekmesi::listeyiKur()
{
    if (!satirlar_ || !program_)
        return;
    QWidget *sutun = satirlar_->parentWidget();
    ortak::duzeniBosalt(satirlar_);
    const QList<MesemOgretmen> ogretmenler = mesem_program::ogretmenleriSuz(*program_, arama_->text());
    if (ogretmenler.isEmpty()) {
        QLabel *l = yazi(QStringLiteral("Öğretmen bulunamadı."), 13, 400, ortak::TemaRengi::ikincilYazi, sutun,
                         QStringLiteral("bulunamadi"));
        l->setAlignment(Qt::AlignCenter);
        satirlar_->addWidget(l);
        return;
    }
    for (const MesemOgretmen &o : ogretmenler) {
        auto *kart = new TiklanirKart(sutun, 12);
        kart->setObjectName(QStringLiteral("ogretmen"));
        kart->setProperty("id", o.id);
        ortak::kayitKimligi(kart, o.id);
        // The selected teacher is framed only in the wide layout, where the editor stands beside
        // the list. In the narrow one a tap opens a page, which the arrow further down hints at.
        if (genis() && seciliOgretmenId_ == o.id)
            kart->setKenar(AppColors::accentText(this), 2);
        auto *satir = new QHBoxLayout;
        auto *metinler = new QVBoxLayout;
        metinler->setSpacing(2);
        metinler->addWidget(mesem_ortak::kisalanYazi(o.adSoyad, 14, 700, ortak::TemaRengi::yazi, kart, QStringLiteral("ad")));
        metinler->addWidget(yazi(mesem_program::ogretmenAltSatiri(*program_, o), 12.5, 400, ortak::TemaRengi::ikincilYazi, kart,
                                 QStringLiteral("alt")));
        satir->addLayout(metinler, 1);
        if (!genis()) {
            auto *ok = new QLabel(kart);
            ortak::temaResmiVer(ok, [ok] { return cizelge_ogeleri::ikonResmi(CizelgeIkonu::sag, 18, AppColors::secondaryText(ok)); });
            satir->addWidget(ok);
        }
        kart->duzen()->addLayout(satir);
        // The handler keeps its own copy of the teacher, as the filtered list it comes from ends
        // with this method.
        connect(kart, &TiklanirKart::tiklandi, this, [this, o] { sec(o); });
        satirlar_->addWidget(kart);
    }
}

// Gives the current programme to the teacher view: the list always, the editor only in the wide
// layout. An editor that already shows the selected teacher is kept and updated; for another
// teacher it is replaced.
void MesemProgramSekmesi::duzenleyiciyeVer()
{
    if (!program_ || sinifaGore_)
        return;
    listeyiKur();
    if (!genis() || !ipucu_)
        return;
    auto *alan = static_cast<MesemListesi *>(ipucu_);
    // The teacher is looked up again in the programme just received, so a changed name is picked
    // up. If the id is no longer there, secili stays empty and the hint takes the editor's place.
    std::optional<MesemOgretmen> secili;
    for (const MesemOgretmen &o : program_->programdakiOgretmenler()) {
        if (seciliOgretmenId_ == o.id)
            secili = o;
    }
    if (duzenleyici_ && secili && duzenleyici_->ogretmen().id == secili->id) {
        duzenleyici_->programAyarla(*program_);
        return;
    }
    alan->bosalt();
    // Cleared by hand, so the old editor is not taken for the current one whenever its widget is
    // really destroyed.
    duzenleyici_.clear();
    if (!secili) {
        QLabel *l = yazi(QStringLiteral("Programını girmek için soldan bir öğretmen seçin."), 14, 400,
                         ortak::TemaRengi::ikincilYazi, alan->sutun(), QStringLiteral("ipucu"));
        l->setAlignment(Qt::AlignCenter);
        alan->duzen()->addSpacing(60);
        alan->duzen()->addWidget(l);
        return;
    }
    duzenleyici_ = new ProgramDuzenleyici(*program_, *secili, kaydedilince(), degisince(), alan->sutun());
    alan->duzen()->addWidget(duzenleyici_);
}

// Shows the chosen class, building the editor only when the class on screen changes. It serves
// reloads, a new choice and a refused choice alike.
void MesemProgramSekmesi::sinifGorunumu()
{
    if (!program_)
        return;
    const QList<MesemSinifKaydi> sunulan = mesem_program::sunulanSiniflar(*program_);
    const MesemSinifKaydi *gosterilen = nullptr;
    for (const MesemSinifKaydi &k : sunulan) {
        if (seciliSinif_ == k.sinif) {
            gosterilen = &k;
            break;
        }
    }
    // With no choice yet, or when the chosen class is gone from the programme, the first one is
    // shown. seciliSinif_ is not changed by this, so a class that returns with a later load is
    // shown again.
    if (!gosterilen && !sunulan.isEmpty())
        gosterilen = &sunulan.front();
    if (sinifDuzenleyici_ && gosterilen && sinifDuzenleyici_->sinif() == gosterilen->sinif) {
        sinifDuzenleyici_->programAyarla(*program_, *gosterilen);
        if (sinifSecimi_) {
            // Clearing and refilling the box moves its index several times; the blocker keeps
            // those steps from being announced as changes.
            const QSignalBlocker engel(sinifSecimi_);
            sinifSecimi_->clear();
            for (const MesemSinifKaydi &k : sunulan)
                sinifSecimi_->addItem(k.sinif.ad());
            // gosterilen points into sunulan, so the distance from its start is the index: the
            // third class gives 2. sunulan must therefore stay unchanged while the pointer is in
            // use.
            sinifSecimi_->setCurrentIndex(int(gosterilen - sunulan.constData()));
        }
        return;
    }
    // Another class, or the first one: the body is emptied, and the pointers to the old editor and
    // its box are dropped before new ones are made. When there are no classes they stay null
    // beside the notice.
    ortak::duzeniBosalt(govde_->layout());
    sinifDuzenleyici_.clear();
    sinifSecimi_ = nullptr;
    auto *kaydirma = new MesemListesi(1100, govde_);
    kaydirma->cekinceYenile([this] { return yukle(); });
    govde_->layout()->addWidget(kaydirma);
    if (sunulan.isEmpty()) {
        auto *b = new BilgiKutusu(QStringLiteral("Okulda sınıf bulunamadı: önce öğrenci listesini yükleyin."),
                                  renk(mesem_renk::mavi), Ikon::bilgi, kaydirma->sutun());
        b->setObjectName(QStringLiteral("sinifsiz"));
        kaydirma->duzen()->addWidget(b);
        return;
    }
    auto *secimSatiri = new QWidget;
    auto *sd = new QHBoxLayout(secimSatiri);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->addWidget(mesem_ortak::alanBasligi(QStringLiteral("Sınıf"), Ikon::grup, 13, secimSatiri));
    sinifSecimi_ = new QComboBox(secimSatiri);
    sinifSecimi_->setObjectName(QStringLiteral("sinif"));
    for (const MesemSinifKaydi &k : sunulan)
        sinifSecimi_->addItem(k.sinif.ad());
    sinifSecimi_->setCurrentIndex(int(gosterilen - sunulan.constData()));
    sd->addWidget(sinifSecimi_, 1);
    const QList<MesemSinifKaydi> liste = sunulan;
    connect(sinifSecimi_, qOverload<int>(&QComboBox::activated), this, [this, liste](int i) {
        if (i >= 0 && i < liste.size())
            sinifSec(liste[i].sinif);
    });
    sinifDuzenleyici_ = new SinifProgramDuzenleyici(*program_, *gosterilen, secimSatiri, kaydedilince(), degisince(),
                                                    kaydirma->sutun());
    kaydirma->duzen()->addWidget(sinifDuzenleyici_);
}

// Handed to the editors, the teacher page and the settings dialog. The tab can be gone by the time
// a save finishes, so the callback holds a QPointer and then does nothing.
HaftaDuzenleyici::Kaydedildi MesemProgramSekmesi::kaydedilince()
{
    return [ben = QPointer<MesemProgramSekmesi>(this)](MesemProgrami p) {
        if (ben)
            ben->programAl(std::move(p));
    };
}

// Carries an editor's unsaved state into degisti_, which birakilabilir() reads. Only editors
// placed in the tab get it; the narrow teacher page asks about its own changes.
HaftaDuzenleyici::DegistiBildir MesemProgramSekmesi::degisince()
{
    return [ben = QPointer<MesemProgramSekmesi>(this)](bool degisti) {
        if (ben)
            ben->degisti_ = degisti;
    };
}

// Tells whether the tab may leave the current editor: at once when nothing is unsaved, otherwise
// by the user's answer. It does not reset degisti_; the caller does that once it really moves on,
// so a step broken off later still counts as unsaved.
QCoro::Task<bool> MesemProgramSekmesi::birakilabilir()
{
    if (!degisti_)
        co_return true;
    const QString kimin = sinifaGore_ ? QStringLiteral("Bu sınıfın") : QStringLiteral("Bu öğretmenin");
    co_return co_await ortak::sor(this, QStringLiteral("Program kaydedilmedi"),
                                  kimin + QStringLiteral(" programında kaydedilmemiş değişiklik var. Kaydetmeden geçerseniz "
                                                         "kaybolur."),
                                  QStringLiteral("Geri dön"), QStringLiteral("Kaydetmeden geç"));
}

QCoro::Task<> MesemProgramSekmesi::sec(MesemOgretmen ogretmen)
{
    QPointer<MesemProgramSekmesi> ben(this);
    // In the narrow layout no editor in the tab is replaced, so there is nothing to ask. The page
    // gets a copy of the programme and reports saves back through kaydedilince().
    if (!genis()) {
        if (!program_)
            co_return;
        auto *sayfa = new OgretmenProgramiSayfasi(*program_, ogretmen, kaydedilince());
        co_await BolumYigini::acVeBekle(this, sayfa);
        co_return;
    }
    // Tapping the teacher already shown must neither ask nor rebuild the editor.
    if (seciliOgretmenId_ == ogretmen.id)
        co_return;
    const bool birak = co_await birakilabilir();
    if (!birak || !ben)
        co_return;
    // The flag belonged to the editor that is about to be replaced, so it is cleared before
    // duzenleyiciyeVer() makes the new one.
    ben->seciliOgretmenId_ = ogretmen.id;
    ben->degisti_ = false;
    ben->duzenleyiciyeVer();
}

QCoro::Task<> MesemProgramSekmesi::gorunumSec(bool sinifaGore)
{
    QPointer<MesemProgramSekmesi> ben(this);
    if (sinifaGore == sinifaGore_)
        co_return;
    // The press has already moved the selector, so it is set back to the view still on screen
    // while the question is open. If the user stays, it is right as it is; if not, it is moved
    // below.
    gorunum_->setSecili(sinifaGore_ ? 1 : 0);
    const bool birak = co_await birakilabilir();
    if (!birak || !ben)
        co_return;
    ben->sinifaGore_ = sinifaGore;
    ben->degisti_ = false;
    ben->gorunum_->setSecili(sinifaGore ? 1 : 0);
    ben->govdeyiKur();
}

QCoro::Task<> MesemProgramSekmesi::sinifSec(MesemSinif sinif)
{
    QPointer<MesemProgramSekmesi> ben(this);
    if (sinifDuzenleyici_ && sinifDuzenleyici_->sinif() == sinif)
        co_return;
    const bool birak = co_await birakilabilir();
    if (!birak || !ben) {
        // The box already shows the refused class. seciliSinif_ has not changed, so
        // sinifGorunumu() finds the same editor and only sets the index back: with the first class
        // open and the third refused, it returns from 2 to 0.
        if (ben)
            ben->sinifGorunumu();
        co_return;
    }
    ben->seciliSinif_ = sinif;
    ben->degisti_ = false;
    ben->sinifGorunumu();
}

// Settings touch the whole week, so unsaved cells are asked about before the dialog opens.
// Agreeing does not drop them yet: if the dialog is then cancelled, the editor and degisti_ are as
// before.
QCoro::Task<> MesemProgramSekmesi::ayarlar()
{
    QPointer<MesemProgramSekmesi> ben(this);
    if (!program_)
        co_return;
    const bool birak = co_await birakilabilir();
    if (!birak || !ben)
        co_return;
    // Besides the returned result, the dialog can pass on programmes while it stays open; those
    // come through kaydedilince() and redraw the tab behind it.
    const std::optional<MesemProgrami> yeni = co_await ProgramAyarlariPenceresi::ac(ben, *ben->program_, ben->kaydedilince());
    if (!yeni || !ben)
        co_return;
    // The user agreed to give up the edits, so the tab's flag and the editors' own are cleared
    // first, and the editor receives the new programme from programAl() with nothing marked
    // unsaved.
    ben->degisti_ = false;
    if (ben->duzenleyici_)
        ben->duzenleyici_->degistiYap(false);
    if (ben->sinifDuzenleyici_)
        ben->sinifDuzenleyici_->degistiYap(false);
    ben->programAl(*yeni);
    ortak::bildir(ben, QStringLiteral("Program ayarları kaydedildi."));
}

// Resize events come in a stream; the body is built again only when the width crosses genisEsik,
// for example from one pixel below it to exactly genisEsik.
void MesemProgramSekmesi::resizeEvent(QResizeEvent *olay)
{
    QWidget::resizeEvent(olay);
    if (program_ && kuruldu_ && !sinifaGore_ && kurulanGenis_ != genis())
        govdeyiKur();
}

// Reads the rows from the cards on screen, so the search filter applies, in the form "name |
// second line". The "not found" label is no card and is left out, which makes an empty result give
// an empty list.
QStringList MesemProgramSekmesi::ogretmenSatirlari() const
{
    QStringList l;
    if (!satirlar_)
        return l;
    for (TiklanirKart *k : ortak::duzendekiler<TiklanirKart>(satirlar_)) {
        QLabel *ad = k->findChild<QLabel *>(QStringLiteral("ad"));
        QLabel *alt = k->findChild<QLabel *>(QStringLiteral("alt"));
        l.append(ad->text() + QStringLiteral(" | ") + alt->text());
    }
    return l;
}

QString MesemProgramSekmesi::ozetSatiri() const
{
    return ozet_->text();
}

QStringList MesemProgramSekmesi::metinler() const
{
    return mesem_ortak::metinler(govde_->layout());
}
