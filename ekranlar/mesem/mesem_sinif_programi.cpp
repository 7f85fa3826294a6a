/*
 * Edits one class's week: the editor keeps a draft built from the programme, opens a dialog for a
 * cell and writes the answer back into the draft, from which the save request is made. In the
 * dialog the widgets hold no state of their own that matters; edits go straight into secim_, in
 * rows keyed by branch, or by an empty key for the whole class. After a change of mode or of a
 * branch's mark, kur must run again to rebuild the fields from secim_.
 */
#include "ekranlar/mesem/mesem_sinif_programi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/mesem/mesem_hafta_cizelgesi.h"
#include "ekranlar/mesem/mesem_ortak.h"
#include "ekranlar/mesem/mesem_program_parcalari.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using mesem_ortak::yazi;
using mesem_renk::renk;

// ---- SinifDersPenceresi

SinifDersPenceresi::SinifDersPenceresi(const MesemProgrami &program, const MesemSinifKaydi &kayit, int gun, int saat,
                                       std::optional<SinifTaslagi::Hucre> mevcut, QWidget *ebeveyn)
    : HaftaDersPenceresi(QStringLiteral("sinif_ders_penceresi"), ebeveyn), secim_(program, kayit, gun, saat, std::move(mevcut)),
      dersler_(program.dersler)
{
    baslikKoy(secim_.baslik());
    // A class without branches gets no switch and stays in the mode secim_ started with.
    if (!secim_.dallar().isEmpty()) {
        mod_ = new BolumluSecim({{secim_.butunEtiketi(), 0}, {QStringLiteral("Dal dal"), 1}}, secim_.dalDal() ? 1 : 0, this);
        mod_->setObjectName(QStringLiteral("mod"));
        connect(mod_, &BolumluSecim::secildi, this, [this](int i) {
            // The mode must be stored before kur, which reads it to decide which fields to build.
            secim_.dalDalYap(i == 1);
            kur();
        });
        dis_->addWidget(mod_, 0, Qt::AlignLeft);
    }
    icerik_ = new QWidget;
    // kur empties and refills this layout, so it has to exist before the first call.
    new QVBoxLayout(icerik_);
    icerik_->layout()->setContentsMargins(0, 0, 0, 0);
    govdeKur(icerik_, secim_.doluydu());
    kur();
    resize(560, 600);
}

// Accepts with an empty cell as the result. hucreDuzenle writes that into the draft, whereas no
// result at all leaves the cell as it was.
void SinifDersPenceresi::kaldir()
{
    sonuc_ = SinifTaslagi::Hucre();
    accept();
}

// The arguments are taken by value so that they live in the coroutine's frame while the dialog is
// open. Without a context widget the dialog has no parent.
QCoro::Task<std::optional<SinifTaslagi::Hucre>> SinifDersPenceresi::sor(QWidget *baglam, MesemProgrami program,
                                                                       MesemSinifKaydi kayit, int gun, int saat,
                                                                       std::optional<SinifTaslagi::Hucre> mevcut)
{
    auto *p = new SinifDersPenceresi(program, kayit, gun, saat, std::move(mevcut), baglam ? baglam->window() : nullptr);
    co_return co_await cizelge_ogeleri::kabulSonucu<SinifTaslagi::Hucre>(
        p, [](SinifDersPenceresi &d) { return d.sonuc().value_or(SinifTaslagi::Hucre()); });
}

// Builds the teacher field, the joint lesson note and the lesson field for one row. The key
// becomes part of their object names, which is how ogretmenAlani, dersAlani and birlesikNotu find
// them later.
QWidget *SinifDersPenceresi::alanlar(const QString &anahtar, QWidget *ebeveyn)
{
    auto *kutu = new QWidget(ebeveyn);
    auto *d = new QVBoxLayout(kutu);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    // Used only to fill the fields here. The handlers below look the row up by key again, so they
    // do not depend on this reference staying valid.
    SinifSatiri &satir = secim_.satir(anahtar);
    d->addWidget(mesem_ortak::alanBasligi(QStringLiteral("Öğretmen"), Ikon::kisi, 12.5, kutu));
    auto *ogretmen = new SuzulenSecim(secim_.ogretmenAdlari(), 32767, kutu);
    ogretmen->setObjectName(QStringLiteral("ogretmen_") + anahtar);
    ogretmen->setMetin(satir.ogretmenMetni);
    d->addWidget(ogretmen);
    QLabel *not_ = yazi(QString(), 12, 400, ortak::TemaRengi::ikincilYazi, kutu, QStringLiteral("birlesik_") + anahtar);
    d->addWidget(not_);
    const auto notuGuncelle = [this, anahtar, not_] {
        const std::optional<QString> n = secim_.birlesikNotu(secim_.satir(anahtar));
        not_->setText(n.value_or(QString()));
        not_->setVisible(n.has_value());
    };
    // Run once now so that a cell opened with a teacher already in it shows its note without any
    // typing.
    notuGuncelle();
    connect(ogretmen, &SuzulenSecim::yazildi, this, [this, anahtar, notuGuncelle](const QString &m) {
        secim_.satir(anahtar).ogretmenMetni = m;
        notuGuncelle();
    });
    // The index counts positions in ogretmenAdlari, so ogretmenler must list the same teachers in
    // the same order.
    connect(ogretmen, &SuzulenSecim::secildi, this, [this, anahtar, notuGuncelle](int i) {
        secim_.ogretmenSec(anahtar, secim_.ogretmenler()[i]);
        notuGuncelle();
        hataGoster(secim_.hata());
    });
    d->addWidget(mesem_ortak::alanBasligi(QStringLiteral("Ders adı"), Ikon::kitap, 12.5, kutu));
    auto *dersAlani = new SuzulenSecim(dersler_, mesem_program::dersAdiEnCok, kutu);
    dersAlani->setObjectName(QStringLiteral("ders_") + anahtar);
    dersAlani->setMetin(satir.ders);
    connect(dersAlani, &SuzulenSecim::yazildi, this, [this, anahtar](const QString &m) { secim_.satir(anahtar).ders = m; });
    // A pick is stored here because yazildi reports typing only. Unlike typing, it also clears the
    // error shown.
    connect(dersAlani, &SuzulenSecim::secildi, this, [this, anahtar, dersAlani](int i) {
        secim_.satir(anahtar).ders = dersAlani->girdiler()[i];
        secim_.hataTemizle();
        hataGoster(secim_.hata());
    });
    d->addWidget(dersAlani);
    return kutu;
}

// Rebuilds the fields for the current mode. Text typed so far survives, because each edit was
// already stored in secim_ and alanlar reads it back.
void SinifDersPenceresi::kur()
{
    ortak::duzeniBosalt(icerik_->layout());
    auto *d = static_cast<QVBoxLayout *>(icerik_->layout());
    if (!secim_.dalDal()) {
        d->addWidget(alanlar(QString(), icerik_));
    } else {
        d->addWidget(yazi(QStringLiteral("Dersi olan dalları işaretleyin; her dala ayrı öğretmen yazılabilir."), 12, 400,
                          ortak::TemaRengi::ikincilYazi, icerik_));
        for (const QString &dal : secim_.dallar()) {
            auto *kart = new TiklanirKart(icerik_, 12);
            kart->setTiklanir(false);
            kart->setObjectName(QStringLiteral("dal_") + dal);
            auto *kutu = new QCheckBox(dal, kart);
            kutu->setObjectName(QStringLiteral("dal_kutusu"));
            kutu->setFont(AppTheme::yazi(14, 700));
            // Set before the signal is connected: otherwise a marked branch would call kur from
            // inside kur, without end.
            kutu->setChecked(secim_.satir(dal).isaretli);
            connect(kutu, &QCheckBox::toggled, this, [this, dal](bool isaretli) {
                // The mark is stored first, since the rebuild gives fields only to marked
                // branches.
                secim_.dalAc(dal, isaretli);
                hataGoster(secim_.hata());
                kur();
            });
            kart->duzen()->addWidget(kutu);
            kart->duzen()->addWidget(yazi(QStringLiteral("%1 öğrenci").arg(secim_.dalOgrencisi(dal)), 12, 400,
                                          ortak::TemaRengi::ikincilYazi, kart));
            // Every branch gets a card, but with three branches and one marked only that one has
            // teacher and lesson fields.
            if (secim_.satir(dal).isaretli)
                kart->duzen()->addWidget(alanlar(dal, kart));
            d->addWidget(kart);
        }
    }
    d->addStretch();
    hataGoster(secim_.hata());
}

// Finds the field by the name alanlar gave it; null when there is no match.
SuzulenSecim *SinifDersPenceresi::ogretmenAlani(const QString &anahtar) const
{
    return icerik_->findChild<SuzulenSecim *>(QStringLiteral("ogretmen_") + anahtar);
}

SuzulenSecim *SinifDersPenceresi::dersAlani(const QString &anahtar) const
{
    return icerik_->findChild<SuzulenSecim *>(QStringLiteral("ders_") + anahtar);
}

// The checkboxes of all branches share one object name, so the branch's card is found first and
// the search goes on inside it.
QCheckBox *SinifDersPenceresi::dalKutusu(const QString &dal) const
{
    QWidget *kart = icerik_->findChild<QWidget *>(QStringLiteral("dal_") + dal);
    return kart ? kart->findChild<QCheckBox *>(QStringLiteral("dal_kutusu")) : nullptr;
}

QLabel *SinifDersPenceresi::birlesikNotu(const QString &anahtar) const
{
    return icerik_->findChild<QLabel *>(QStringLiteral("birlesik_") + anahtar);
}

// The error is read after secim_.tamam, so that it reflects this attempt. Without a cell the
// dialog stays open with the entries kept.
void SinifDersPenceresi::tamam()
{
    const std::optional<SinifTaslagi::Hucre> h = secim_.tamam();
    hataGoster(secim_.hata());
    if (!h)
        return;
    sonuc_ = h;
    accept();
}

// ---- SinifProgramDuzenleyici

SinifProgramDuzenleyici::SinifProgramDuzenleyici(MesemProgrami program, MesemSinifKaydi kayit, QWidget *ustSatir,
                                                 Kaydedildi kaydedildi, DegistiBildir degistiBildir, QWidget *ebeveyn)
    : HaftaDuzenleyici(std::move(program), kayit.sinif.sinifAdi(), 900,
                       QStringLiteral("Hücreye dokunup öğretmeni ve ders adını seçin. Dalları olan sınıfta ders bütün "
                                      "sınıfa ya da dal dal ayrı öğretmenlere yazılabilir. Öğretmenin o saatte başka "
                                      "sınıfta dersi varsa birleşik ders olur."),
                       false, ustSatir, QStringLiteral("Bu sınıfın programı"), std::move(kaydedildi),
                       std::move(degistiBildir), ebeveyn),
      kayit_(std::move(kayit))
{
    setObjectName(QStringLiteral("sinif_programi_duzenleyici"));
    // Called here and not left to the base constructor: while that runs, this class's overrides
    // are not reachable and kayit_ and taslak_ are not yet built.
    programdanKur();
    guncelle();
}

// Replaces the whole draft with one read from program_, so cell changes not yet saved are dropped.
void SinifProgramDuzenleyici::taslakKur()
{
    taslak_ = SinifTaslagi::kur(program_, kayit_.sinif);
}

void SinifProgramDuzenleyici::programAyarla(const MesemProgrami &program, const MesemSinifKaydi &kayit)
{
    // Set before the base call, so that whatever the base rebuilds through the overrides already
    // uses the new class record.
    kayit_ = kayit;
    HaftaDuzenleyici::programAyarla(program);
}

QCoro::Task<> SinifProgramDuzenleyici::hucreDuzenle(int gun, int saat)
{
    // The editor can be destroyed while the dialog is open; the guarded pointer tells afterwards
    // whether it still exists.
    QPointer<SinifProgramDuzenleyici> ben(this);
    std::optional<SinifTaslagi::Hucre> mevcut;
    // The cell is copied out of the draft, since the draft may change while the dialog waits. An
    // empty cell gives a null pointer and leaves mevcut unset.
    if (const SinifTaslagi::Hucre *h = taslak_.hucre(gun, saat))
        mevcut = *h;
    const std::optional<SinifTaslagi::Hucre> yeni = co_await SinifDersPenceresi::sor(this, program_, kayit_, gun, saat, mevcut);
    if (!yeni || !ben)
        co_return;
    ben->hucreAyarla(gun, saat, *yeni);
}

// The draft is updated before the change is announced. The old and new contents are not compared,
// so confirming a cell unaltered is announced too.
void SinifProgramDuzenleyici::hucreAyarla(int gun, int saat, const SinifTaslagi::Hucre &hucre)
{
    taslak_.ayarla(gun, saat, hucre);
    degistiYap(true);
}

// The body comes from the draft, not from program_, and a request is returned in every case.
std::optional<std::pair<QString, Json>> SinifProgramDuzenleyici::kayitIstegi()
{
    return std::pair{QStringLiteral("/v1/yonetim/mesem/sinif-programi"), taslak_.govde(kayit_.sinif)};
}

QString SinifProgramDuzenleyici::kaydedildiMetni() const
{
    return kayit_.sinif.sinifAdi() + QStringLiteral(": program kaydedildi.");
}

// Summarises the programme passed in, not program_ or the draft, so it can be taken of a programme
// the editor has not adopted.
Json SinifProgramDuzenleyici::kayitOzu(const MesemProgrami &program) const
{
    return mesem_program::sinifOzu(program, kayit_.sinif);
}
