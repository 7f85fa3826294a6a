/*
 * Shows one day of the bus roll call and lets a student's morning and evening marks be changed,
 * from the row toggles or from the number panel. A day's reply enters through gunuAl and uygula,
 * which store the marks and match the rows to the students; insa sets up the parts around the list
 * and ends in suz, which hides rows and recounts the summary. Both ways of writing draw numbers
 * from one counter, so that cevabiGoster can tell an old answer from a new one. The marks shown
 * come from isaretler_: it is changed first, and satirGuncelle then brings the row and the counts
 * into line.
 */
#include "ekranlar/pansiyon/servis_ekrani.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "bilesenler/yoklama_ikonlari.h"
#include "bilesenler/yoklama_onayi.h"
#include "bilesenler/yoklama_parcalari.h"
#include "theme/app_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using tema_renk::yesil;
// Written as 0xAARRGGBB: the leading FF is the alpha, and fromRgba would read a value without it
// as fully transparent.
const QColor kiremit = QColor::fromRgba(0xFFB9532F);
using tema_renk::kehribar;
const QColor gri = QColor::fromRgba(0xFF6B6259);

QLabel *nokta(const QColor &renk, QWidget *ebeveyn)
{
    auto *l = new QLabel(ebeveyn);
    // The radius of 5 in the style sheet is half of this side, which makes the square a circle;
    // change the two together.
    l->setFixedSize(10, 10);
    l->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(renk.name()));
    return l;
}

// A student's write of one side: the id, then "/s" for the morning or "/a"
// for the evening.
QString servisYazmaAnahtari(const QString &ogrenciId, bool sabah)
{
    return ogrenciId + (sabah ? QStringLiteral("/s") : QStringLiteral("/a"));
}

Json servisIsareti(const QString &ogrenciId, bool sabah, bool deger)
{
    // Only the written side goes into the body. The other side is left out rather than sent with
    // the value on screen, which may be out of date by now.
    Json govde = Json::object();
    govde["ogrenci_id"] = ogrenciId.toStdString();
    govde[sabah ? "sabah" : "aksam"] = deger;
    return govde;
}

} // namespace

// --- ServisSatiri

QString ServisSatiri::anahtari(const Ogrenci &o)
{
    // The separator keeps neighbouring fields from running together: without it a name ending in
    // "1" before number "23" would give the same key as one without the "1" before "123". The
    // marks are left out on purpose, since setIsaret changes them in place and a new mark must not
    // cost the student the row.
    return QStringList{o.id, o.tamAd(), o.numara, o.sinifGosterim(), o.koy, o.tasimali ? QStringLiteral("1") : QString()}
        .join(QChar(0x1f));
}

ServisSatiri::ServisSatiri(const Ogrenci &o, ServisIsareti isaret, bool duzenlenebilir, Degisti sabah, Degisti aksam,
                           QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , ogrenciId_(o.id)
    , anahtar_(anahtari(o))
{
    setObjectName(QStringLiteral("servis_satiri"));
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(14, 10, 14, 10);
    d->setSpacing(10);
    auto *metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    QLabel *ad = ortak::etiket(o.tamAd(), AppTheme::yazi(15, 700), ortak::TemaRengi::yazi, this);
    ad->setObjectName(QStringLiteral("ad"));
    ad->setWordWrap(true);
    // Room for two lines of the name and 4 pixels to spare: with a line spacing of 18 the limit is
    // 40. A longer name is cut off instead of stretching the row.
    ad->setMaximumHeight(QFontMetrics(ad->font()).lineSpacing() * 2 + 4);
    metinler->addWidget(ad);
    QString ayrinti = QStringLiteral("No ") + o.numara;
    if (const QString sinif = o.sinifGosterim(); !sinif.isEmpty())
        ayrinti += QStringLiteral("  •  ") + sinif;
    QLabel *ayrintiEtiketi = ortak::etiket(ayrinti, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, this);
    ayrintiEtiketi->setObjectName(QStringLiteral("ayrinti"));
    metinler->addWidget(ayrintiEtiketi);
    auto *koySatiri = new QHBoxLayout;
    koySatiri->setSpacing(4);
    auto *konum = new QLabel(this);
    konum->setPixmap(yoklama_ikonlari::resim(YoklamaIkonu::konum, 14, kehribar));
    koySatiri->addWidget(konum);
    QLabel *koy = ortak::etiket(o.koy.isEmpty() ? QStringLiteral("Köy girilmemiş") : o.koy, AppTheme::yazi(12, 600),
                                kehribar, this);
    koy->setObjectName(QStringLiteral("koy"));
    koySatiri->addWidget(koy);
    // A student of the day who is no longer tasimali still has a row and marks; the chip says why
    // the name is here although listedekiler leaves it out.
    if (!o.tasimali) {
        auto *cip = new SoftChip(QStringLiteral("Listeden çıkmış"), gri, std::nullopt, 10, this);
        cip->setObjectName(QStringLiteral("listeden_cikmis"));
        koySatiri->addWidget(cip);
    }
    koySatiri->addStretch();
    metinler->addLayout(koySatiri);
    // The stretch gives the texts all the spare width, which keeps the toggles at the right edge,
    // where the screen's column titles expect them.
    d->addLayout(metinler, 1);
    // The toggles share a parent of their own so that setDuzenlenebilir can fade both with one
    // effect and leave the texts at full strength.
    dugmeler_ = new QWidget(this);
    auto *dd = new QHBoxLayout(dugmeler_);
    dd->setContentsMargins(0, 0, 0, 0);
    dd->setSpacing(14);
    sabah_ = new CircleCheck(isaret.sabah, std::move(sabah), yesil, 40, Ikon::saat, QStringLiteral("Sabah"), dugmeler_);
    aksam_ = new CircleCheck(isaret.aksam, std::move(aksam), kiremit, 40, Ikon::saat, QStringLiteral("Akşam"), dugmeler_);
    dd->addWidget(sabah_);
    dd->addWidget(aksam_);
    d->addWidget(dugmeler_);
    // Both calls need the toggles built above: the first works on their parent, the second reads
    // their marks.
    setDuzenlenebilir(duzenlenebilir);
    kimlikleriVer();
}

void ServisSatiri::setIsaret(ServisIsareti isaret)
{
    // The identities carry the mark, so they are given again after both toggles have their new
    // state; the other order would record the old marks.
    sabah_->setIsaretli(isaret.sabah);
    aksam_->setIsaretli(isaret.aksam);
    kimlikleriVer();
}

void ServisSatiri::kimlikleriVer()
{
    // A mark acts on the student's morning or evening ride as it shows it:
    // one a colleague set meanwhile is not the one the hand aimed to set.
    const auto ver = [this](CircleCheck *c, const char *yolculuk) {
        // For student 42 with the morning marked this gives "servis:42:sabah:1". The three values
        // go in with one arg call, which fills the places in a single pass, so an id that holds a
        // percent sign and a digit is not taken for a place.
        ortak::kayitKimligi(c, QStringLiteral("servis:%1:%2:%3")
                                   .arg(ogrenciId_, QLatin1String(yolculuk), c->isaretli() ? QStringLiteral("1") : QStringLiteral("0")));
    };
    ver(sabah_, "sabah");
    ver(aksam_, "aksam");
}

void ServisSatiri::setDuzenlenebilir(bool duzenlenebilir)
{
    // Faded but still answering: a tap says why nothing changes.
    auto *etki = qobject_cast<QGraphicsOpacityEffect *>(dugmeler_->graphicsEffect());
    // Removing the effect also deletes it, so the pointer read above must not be used after this;
    // hence the return. A row that is already faded keeps its effect, which makes repeated calls
    // from insa harmless.
    if (duzenlenebilir) {
        dugmeler_->setGraphicsEffect(nullptr);
        return;
    }
    if (!etki) {
        etki = new QGraphicsOpacityEffect(dugmeler_);
        etki->setOpacity(0.45);
        dugmeler_->setGraphicsEffect(etki);
    }
}

QStringList ServisSatiri::metinler() const
{
    // The texts are found by the object names the constructor gives. The three labels are always
    // there and are read without a check, so a renamed label has to be renamed here too; the chip
    // exists only for some students and is looked for first.
    QStringList s;
    for (const char *ad : {"ad", "ayrinti", "koy"})
        s.append(findChild<QLabel *>(QString::fromLatin1(ad))->text());
    if (findChild<SoftChip *>(QStringLiteral("listeden_cikmis")))
        s.append(QStringLiteral("Listeden çıkmış"));
    return s;
}

void ServisSatiri::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    AppDecor::card(this, 14).ciz(p, QRectF(rect()));
}

// --- ServisOzeti

ServisOzeti::ServisOzeti(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("servis_ozeti"));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(18, 16, 18, 16);
    d->setSpacing(10);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(12);
    ust->addWidget(new YoklamaKaresi(YoklamaIkonu::otobus, kehribar, 42, this));
    auto *basliklar = new QVBoxLayout;
    basliklar->setSpacing(0);
    etiket_ = ortak::etiket(QString(), AppTheme::yazi(16, 800), ortak::TemaRengi::yazi, this);
    gosterilen_ = ortak::etiket(QString(), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, this);
    basliklar->addWidget(etiket_);
    basliklar->addWidget(gosterilen_);
    ust->addLayout(basliklar, 1);
    auto *sag = new QVBoxLayout;
    sag->setSpacing(0);
    QLabel *s = ortak::etiket(QStringLiteral("Sabah"), AppTheme::yazi(12, 600), ortak::TemaRengi::ikincilYazi, this);
    s->setAlignment(Qt::AlignRight);
    sag->addWidget(s);
    sabah_ = ortak::etiket(QString(), AppTheme::yazi(24, 800), yesil, this);
    sabah_->setAlignment(Qt::AlignRight);
    sag->addWidget(sabah_);
    ust->addLayout(sag);
    d->addLayout(ust);
    cizgi_ = new ProgressLine(0, yesil, 8, this);
    d->addWidget(cizgi_);
    auto *lejant = new QHBoxLayout;
    lejant->setSpacing(6);
    // Adds a dot and its label to the legend. The label goes into the member passed by reference,
    // while the dot is returned, because only the last pair is ever hidden and needs its dot
    // remembered.
    const auto ekle = [&](QLabel *&etiket, const QColor &renk) {
        QLabel *n = nokta(renk, this);
        lejant->addWidget(n);
        etiket = ortak::etiket(QString(), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, this);
        lejant->addWidget(etiket);
        lejant->addSpacing(10);
        return n;
    };
    ekle(sabahGeldi_, yesil);
    ekle(aksamBindi_, kiremit);
    isaretsizNoktasi_ = ekle(isaretsiz_, kehribar);
    lejant->addStretch();
    d->addLayout(lejant);
}

void ServisOzeti::guncelle(const QString &etiket, const servis_yoklamasi::Sayilar &s)
{
    etiket_->setText(etiket);
    gosterilen_->setText(QString::number(s.gosterilen) + QStringLiteral(" öğrenci"));
    sabah_->setText(QString::number(s.sabah) + QStringLiteral(" / ") + QString::number(s.gosterilen));
    // With 20 students shown and 15 marked in the morning the line stands at 0.75. The cast keeps
    // the division from being done in whole numbers, which would give 0, and an empty list gives 0
    // without dividing.
    cizgi_->setDeger(s.gosterilen == 0 ? 0.0 : double(s.sabah) / s.gosterilen);
    sabahGeldi_->setText(QString::number(s.sabah) + QStringLiteral(" sabah geldi"));
    aksamBindi_->setText(QString::number(s.aksam) + QStringLiteral(" akşam bindi"));
    // Counts against the morning only: 20 shown and 15 marked leave 5, whatever the evening says.
    // At zero the label and its dot both go, so that no lone dot stays in the legend.
    const int isaretsiz = s.gosterilen - s.sabah;
    isaretsiz_->setText(QString::number(isaretsiz) + QStringLiteral(" sabah işaretsiz"));
    isaretsiz_->setVisible(isaretsiz > 0);
    isaretsizNoktasi_->setVisible(isaretsiz > 0);
}

QString ServisOzeti::etiket() const
{
    return etiket_->text();
}

QStringList ServisOzeti::metinler() const
{
    QStringList s{gosterilen_->text(), sabah_->text(), sabahGeldi_->text(), aksamBindi_->text()};
    // isHidden tells what guncelle last set on the label itself. isVisible would also be false
    // whenever a parent is not on screen.
    if (!isaretsiz_->isHidden())
        s.append(isaretsiz_->text());
    return s;
}

double ServisOzeti::oran() const
{
    return cizgi_->deger();
}

void ServisOzeti::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    AppDecor::card(this, 18).ciz(p, QRectF(rect()));
}

// --- ServisEkrani

ServisEkrani::ServisEkrani(QWidget *ebeveyn)
    : GunlukYoklamaEkrani({QStringLiteral("Taşımalı Servis"), QStringLiteral("Servis listesi yükleniyor…"), 820,
                           QStringLiteral("/v1/servis"), QStringLiteral("/v1/servis/yoklama")},
                          ebeveyn)
{
    setObjectName(QStringLiteral("servis_ekrani"));
    // The parts are added to the page in the order they stand from top to bottom.
    QWidget *sayfa = this->sayfa();
    QVBoxLayout *sd = sayfaDuzeni();
    yazmaParcalariniEkle();
    // Sets koySatiri_ to the layout that holds the pills and returns the box around it; insa hides
    // the box and fills the layout.
    koyKutusu_ = yoklama_parcalari::cipSatiri(koySatiri_, sayfa);
    sd->addWidget(koyKutusu_);
    // A search only hides rows and recounts, so it goes straight to suz and leaves the pills and
    // cards alone.
    connect(aramaEkle(), &QLineEdit::textChanged, this, &ServisEkrani::suz);
    ozet_ = new ServisOzeti(sayfa);
    sd->addWidget(ozet_);
    sabahKarti_ = new YoklamaOnayKarti(QStringLiteral("servis_sabah"), QStringLiteral("Sabah yoklaması"), sayfa);
    // Only the morning card is wrapped as a target, so the guide's step on confirming, which
    // speaks for both cards, points here.
    sd->addWidget(onayHedefi_.sar(sabahKarti_));
    aksamKarti_ = new YoklamaOnayKarti(QStringLiteral("servis_aksam"), QStringLiteral("Akşam yoklaması"), sayfa);
    sd->addWidget(aksamKarti_);
    auto *bas = new QWidget(sayfa);
    auto *bd = new QHBoxLayout(bas);
    // The column titles stand centred over the rows' toggles (40 wide,
    // 14 apart, 14 in from the row's edge).
    bd->setContentsMargins(4, 6, 7, 0);
    bd->addWidget(ortak::etiket(QStringLiteral("Öğrenci listesi"), AppTheme::yazi(15, 800), ortak::TemaRengi::yazi, bas));
    kayitCipi_ = ortak::etiket(QString(), AppTheme::yazi(12, 700), kiremit, bas);
    kayitCipi_->setObjectName(QStringLiteral("kayit_cipi"));
    bd->addWidget(kayitCipi_);
    bd->addStretch();
    auto *sutunlar = new QHBoxLayout;
    sutunlar->setSpacing(0);
    for (const auto &[ad, renk] : {std::pair{QStringLiteral("Sabah"), yesil}, std::pair{QStringLiteral("Akşam"), kiremit}}) {
        QLabel *l = ortak::etiket(ad, AppTheme::yazi(12, 700), renk, bas);
        // 54 is a toggle and the gap beside it, 40 + 14. Measured from the right edge, the titles'
        // centres lie at 7 + 27 = 34 and 34 + 54 = 88, the toggles' at 14 + 20 = 34 and 34 + 54 =
        // 88. A change to the toggle size, the gap or the row's margin has to be made here and in
        // the margins above as well.
        l->setFixedWidth(54);
        l->setAlignment(Qt::AlignCenter);
        sutunlar->addWidget(l);
    }
    bd->addLayout(sutunlar);
    sd->addWidget(listeHedefi_.sar(bas));
    satirKutusu_ = new QWidget(sayfa);
    satirDuzeni_ = new QVBoxLayout(satirKutusu_);
    satirDuzeni_->setContentsMargins(0, 0, 0, 0);
    satirDuzeni_->setSpacing(6);
    sd->addWidget(satirKutusu_);
    aramaBos_ = new QWidget(sayfa);
    auto *ab = new QHBoxLayout(aramaBos_);
    auto *aramaYok = new QLabel(aramaBos_);
    ortak::temaResmiVer(aramaYok, [aramaYok] { return yoklama_ikonlari::resim(YoklamaIkonu::aramaYok, 20, AppColors::secondaryText(aramaYok)); });
    ab->addStretch();
    ab->addWidget(aramaYok);
    ab->addWidget(ortak::etiket(QStringLiteral("Aramaya uyan öğrenci yok."), AppTheme::yazi(14),
                                ortak::TemaRengi::ikincilYazi, aramaBos_));
    ab->addStretch();
    sd->addWidget(aramaBos_);
    listeBos_ = yoklama_parcalari::listeBosKutusu(QStringLiteral("Taşımalı listesi boş. Yönetici, Yönetim & Ayarlar > "
                                                                 "Öğrenci & Excel bölümünden taşımalı öğrenci listesini "
                                                                 "köyleriyle yüklemeli."),
                                                  sayfa);
    sd->addWidget(listeBos_);
    sd->addStretch();
    // Kept last: the widget pointers have no initial value in the class, and insa, suz and
    // satirlariKur use them without a check, so nothing that may lead there can run before they
    // are all set.
    baslat(QStringLiteral("servis"));
}

QList<YonlendirmeAdimi> ServisEkrani::yonlendirmeAdimlari() const
{
    // The steps hold pointers to members of the screen and are good only as long as it lives.
    return {{&numaraHedefi(), QStringLiteral("Hızlı yoklama"),
             QStringLiteral("Numara ile öğrenciyi bulup sabah ya da akşam binişini işaretleyin.")},
            {&onayHedefi_, QStringLiteral("Yoklama tamam"),
             QStringLiteral("Yoklamayı bitirince (hiç öğrenci binmediyse de) “Yoklama tamam”a basın; size ve yöneticiye "
                            "hatırlatma gitmez.")},
            {&listeHedefi_, QStringLiteral("Listeden işaretleme"),
             QStringLiteral("Öğrencinin satırında Sabah ve Akşam sütunlarındaki düğmeye dokunun. Üstteki köy düğmeleriyle "
                            "listeyi süzebilirsiniz.")}};
}

void ServisEkrani::gunuAl(const Json &cevap)
{
    uygula(ServisGunu::json(cevap));
}

void ServisEkrani::uygula(ServisGunu gun)
{
    // The day, the right to edit, the marks and the students are all stored before satirlariKur,
    // which reads them for the rows it makes. Nothing is filtered or counted here; that is left to
    // insa and suz.
    gunuAyarla(gun.bugun, gun.tarih);
    duzenlenebilir_ = gun.duzenlenebilir;
    isaretler_ = std::move(gun.isaretler);
    ogrenciler_ = OgrenciAramasi(std::move(gun.ogrenciler));
    // A village whose last student is gone from the new list would leave a filter that matches
    // nobody and has no pill to show it, so the choice falls back to all villages.
    if (koy_ && std::none_of(ogrenciler_.ogrenciler().begin(), ogrenciler_.ogrenciler().end(),
                             [this](const Ogrenci &o) { return o.koy == *koy_; }))
        koy_.reset();
    satirlariKur();
}

void ServisEkrani::koySec(const servis_yoklamasi::KoySuzgeci &koy)
{
    // No value means all villages, while an empty name is a choice of its own: the students
    // without a village. The full insa is needed here, as suz alone would not move the selection
    // between the pills.
    koy_ = koy;
    insa();
}

QList<Ogrenci> ServisEkrani::suzulmus() const
{
    QList<Ogrenci> s;
    // The filter gives positions in the student list, not students. suz puts the same question
    // with the same arguments, so this list and the rows shown agree.
    for (qsizetype i : servis_yoklamasi::suzulmus(ogrenciler_, koy_, aramaAlani()->text()))
        s.append(ogrenciler_.ogrenciler()[i]);
    return s;
}

QList<Ogrenci> ServisEkrani::listedekiler() const
{
    QList<Ogrenci> s;
    // Students who have left the bus list are skipped although they may still have a row for the
    // day. With only such students left, insa hides the number button.
    for (const Ogrenci &o : ogrenciler_.ogrenciler()) {
        if (o.tasimali)
            s.append(o);
    }
    return s;
}

void ServisEkrani::onaylariYenile()
{
    // On a read-only day insa hides both cards, so there is nothing to refresh.
    if (duzenlenebilir_) {
        sabahKarti_->yenile();
        aksamKarti_->yenile();
    }
}

void ServisEkrani::saltOkunurUyarisi()
{
    ortak::bildir(this,
                  tarihMetni() + QStringLiteral(" tarihli yoklama yalnızca görüntülenebilir. Yalnızca bugünün yoklaması "
                                                "değiştirilebilir."),
                  true);
}

void ServisEkrani::yanGoster(const QString &id, bool sabah, bool deger)
{
    // Changes one side in a copy of the pair and stores the pair again, so the other side keeps
    // whatever it has at this moment. That is what lets a failed write be taken back without
    // undoing a mark made on the other side meanwhile.
    ServisIsareti i = isaretler_.value(id);
    (sabah ? i.sabah : i.aksam) = deger;
    isaretler_.insert(id, i);
    satirGuncelle(id);
}

int ServisEkrani::yazmaBasladi(const QString &ogrenciId, bool sabah)
{
    // One counter serves all students and both sides. The first number is 1, so the 0 that a
    // lookup gives for a missing key means "no write yet" and is older than any real number. It
    // has to be called just before the write is sent, or the numbers lose the order of sending.
    sonYazmalar_.insert(servisYazmaAnahtari(ogrenciId, sabah), ++yazmaNo_);
    return yazmaNo_;
}

void ServisEkrani::cevabiGoster(const QString &ogrenciId, int no, ServisIsareti cevap)
{
    // The answers of two writes of the student may come in either order:
    // one older than the one shown tells nothing new.
    if (no < sonCevaplar_.value(ogrenciId))
        return;
    // Say write 5 set the morning and write 6 the evening. If answer 6 comes first it is shown,
    // and answer 5 is dropped above, as 5 < 6. If answer 5 comes first, its morning is taken, but
    // the evening stays as shown, because that side's latest write, 6, is newer than 5.
    sonCevaplar_.insert(ogrenciId, no);
    // A side written again since this write was sent shows what its own
    // write carries until that write's answer comes.
    const ServisIsareti gosterilen = isaretler_.value(ogrenciId);
    if (sonYazmalar_.value(servisYazmaAnahtari(ogrenciId, true)) > no)
        cevap.sabah = gosterilen.sabah;
    if (sonYazmalar_.value(servisYazmaAnahtari(ogrenciId, false)) > no)
        cevap.aksam = gosterilen.aksam;
    isaretler_.insert(ogrenciId, cevap);
    satirGuncelle(ogrenciId);
}

QCoro::Task<> ServisEkrani::isaretle(Ogrenci ogrenci, bool sabah, bool deger)
{
    // The student is taken by value because the coroutine outlives the call that started it: the
    // toggles' handlers do not wait for it. On a read-only day nothing has been touched yet, so
    // the message is all that happens.
    if (!duzenlenebilir_) {
        saltOkunurUyarisi();
        co_return;
    }
    const QString anahtar = servisYazmaAnahtari(ogrenci.id, sabah);
    if (bekleyenler().contains(anahtar)) {
        // Its turn comes when the write under way has been answered: the
        // last state the user leaves on the toggle is the one the service
        // keeps (it takes the place of one that waited before it).
        siradakiler_.insert(anahtar, deger);
        yanGoster(ogrenci.id, sabah, deger);
        co_return;
    }
    // The screen may be closed while an answer is awaited; after each wait this pointer is checked
    // before any member is used.
    QPointer<ServisEkrani> ben(this);
    const QString gunTarihi = tarih();
    const ServisIsareti simdiki = isaretler_.value(ogrenci.id);
    // The written side as the service has it, as far as the screen knows.
    bool onceki = sabah ? simdiki.sabah : simdiki.aksam;
    // One turn for each write. Pressed on, then off while the first write is under way: the answer
    // says marked, the waiting press says unmarked, they differ, and a second turn writes
    // unmarked. Pressed on, off and on again: the waiting press equals the answer and the loop
    // ends after one write.
    for (;;) {
        // The new state is shown before it is sent, so the toggle follows the finger at once; the
        // function below takes it back if the write fails.
        yanGoster(ogrenci.id, sabah, deger);
        const int no = ben->yazmaBasladi(ogrenci.id, sabah);
        // Only the written side goes back; the other keeps what it has now.
        const std::function<void()> geriAl = [ben, ogrenci, sabah, onceki] { ben->yanGoster(ogrenci.id, sabah, onceki); };
        // The state to check against is the one last known from the service, not the one on
        // screen. In a second turn that is the first write's answer, so the user's own earlier
        // write is not taken for a change made elsewhere.
        const IsaretDenetimi denetim = ben->denetim(ogrenci, sabah, onceki, deger);
        const std::optional<Json> cevap =
            co_await ben->isaretGonder(anahtar, servisIsareti(ogrenci.id, sabah, deger), geriAl, denetim);
        if (!ben)
            co_return;
        // Taken out before the answer is looked at, so that a failed write leaves no waiting press
        // behind for a later one to pick up.
        const std::optional<bool> sira = ben->siradakiler_.contains(anahtar)
                                             ? std::optional(ben->siradakiler_.take(anahtar))
                                             : std::nullopt;
        // A write that failed takes the presses made over it with it: its
        // "Kaydedilemedi" says that none was recorded, and the side shows
        // what it showed before.
        if (!cevap)
            break;
        // The screen may have moved to another day during the wait. The marks in such an answer
        // belong to the day left behind and must not be put on the one shown now, nor may a
        // waiting press be written there.
        const bool ayniGun = ben->tarih() == gunTarihi;
        if (ayniGun) {
            ServisIsareti yeni = ServisGunu::isaret(*cevap);
            // What the service recorded becomes the state to return to if the next turn fails. It
            // is read before the waiting press is laid over the answer, which would otherwise hide
            // it.
            onceki = sabah ? yeni.sabah : yeni.aksam;
            // A press that waits stays shown until its own answer.
            if (sira)
                (sabah ? yeni.sabah : yeni.aksam) = *sira;
            ben->cevabiGoster(ogrenci.id, no, yeni);
        }
        ben->onaylariYenile();
        // Pressed away and back again: what the service has already.
        if (!sira || !ayniGun || !ben->duzenlenebilir_ || *sira == onceki)
            break;
        deger = *sira;
    }
    // The key is given up once, after the last turn and on every way out of the loop, so the
    // follow-up writes run under the same key and presses made meanwhile still wait in
    // siradakiler_.
    ben->isaretBitti(anahtar);
}

GunlukYoklamaEkrani::IsaretDenetimi ServisEkrani::denetim(const Ogrenci &ogrenci, bool sabah, bool gorulen, bool deger) const
{
    // The functions returned below may be called after this one has ended, so they hold copies of
    // the id, the name and the states, not references to the arguments.
    const QString id = ogrenci.id;
    const auto hali = [sabah](bool isaretli) {
        return (sabah ? QStringLiteral("sabah ") : QStringLiteral("akşam "))
            + (isaretli ? QStringLiteral("işaretli") : QStringLiteral("işaretsiz"));
    };
    return {ogrenci.tamAd(),
            [id, sabah](const Json &gun) {
                // Reads the student's side out of a whole day's reply. It gives a plain true or
                // false, the same kind as the seen state below; the comparison and the get<bool>
                // in the message both rely on that.
                const ServisIsareti i = ServisGunu::json(gun).isaretler.value(id);
                return Json(sabah ? i.sabah : i.aksam);
            },
            Json(gorulen),
            {{},
             [ad = ogrenci.tamAd(), hali, deger](const Json &, const Json &simdi) -> QString {
                 return ad + QStringLiteral(" için servis işareti siz bakarken başka bir yerden değişti: şimdi ")
                     + hali(simdi.get<bool>()) + QStringLiteral(". Yazarsanız ") + hali(deger) + QStringLiteral(" olur.");
             },
             QStringLiteral("Yine de yaz")}};
}

QCoro::Task<> ServisEkrani::yaz(Ogrenci ogrenci, bool sabah, bool deger)
{
    QPointer<ServisEkrani> ben(this);
    // Numbered like a toggle's write, so the two kinds can overlap for one student and
    // cevabiGoster still puts their answers in order. Unlike isaretle it shows nothing yet: the
    // marks change when the answer is handed to the function below.
    const int no = yazmaBasladi(ogrenci.id, sabah);
    const std::function<void(const Json &)> aldi = [this, ogrenci, no](const Json &cevap) {
        cevabiGoster(ogrenci.id, no, ServisGunu::isaret(cevap));
    };
    const ServisIsareti simdiki = isaretler_.value(ogrenci.id);
    const IsaretDenetimi d = denetim(ogrenci, sabah, sabah ? simdiki.sabah : simdiki.aksam, deger);
    co_await numaradanGonder(servisIsareti(ogrenci.id, sabah, deger), aldi, d);
    // Reached only when the send returns normally; an error thrown by it passes through to the
    // caller and the cards stay as they are.
    if (ben)
        ben->onaylariYenile();
}

QCoro::Task<> ServisEkrani::numaraPaneli()
{
    co_await numaraPaneliAc(QStringLiteral("Numara ile servis yoklaması"), QStringLiteral("Taşımalı"));
}

QWidget *ServisEkrani::numaraDugmeleri(QWidget *baglam, const Ogrenci &ogrenci, NumaraPaneli::Tamam tamam)
{
    // The marks are read once, when the buttons are made. Each button writes the opposite of the
    // state it was drawn with, even if the mark changes while the panel is open, so a press does
    // what the button showed.
    const ServisIsareti isaret = isaretler_.value(ogrenci.id);
    QWidget *satir = yoklama_parcalari::panoSatiri(baglam);
    for (const bool sabah : {true, false}) {
        const bool isaretli = sabah ? isaret.sabah : isaret.aksam;
        const QColor renk = sabah ? yesil : kiremit;
        const QString metin = sabah ? QStringLiteral("Sabah geldi") : QStringLiteral("Akşam bindi");
        QPushButton *b = yoklama_parcalari::panoDugmesi(
            satir, sabah ? QStringLiteral("sabah_geldi") : QStringLiteral("aksam_bindi"), metin, renk, isaretli);
        ortak::ikonVer(b, isaretli ? yoklama_ikonlari::cizici(YoklamaIkonu::rozet) : ortak::cizici(Ikon::saat), 20);
        const QString sonuc = isaretli ? QStringLiteral("işareti kaldırıldı") : QStringLiteral("işaretlendi");
        const QString basari = ogrenci.tamAd() + QStringLiteral(": ") + metin + QLatin1Char(' ') + sonuc + QLatin1Char('.');
        // Names the side and the state aimed at: for student 42 with the morning unmarked it is
        // "42/s/1", and with it marked "42/s/0".
        const QString hedef = ogrenci.id + (sabah ? QStringLiteral("/s/") : QStringLiteral("/a/"))
                              + (isaretli ? QStringLiteral("0") : QStringLiteral("1"));
        connect(b, &QPushButton::clicked, this, [this, ogrenci, sabah, isaretli, hedef, basari, tamam] {
            panodanYaz(hedef, [this, ogrenci, sabah, isaretli] { return yaz(ogrenci, sabah, !isaretli); }, tamam,
                       basari);
        });
    }
    return satir;
}

QString ServisEkrani::kayitCipi() const
{
    return kayitCipi_->text();
}

QStringList ServisEkrani::koyHaplari() const
{
    QStringList s;
    // With the village choice hidden there is nothing to report, even though the layout still
    // holds pills. A chosen pill is given a star at its end.
    if (koyKutusu_->isHidden())
        return s;
    for (SelectPill *h : ortak::duzendekiler<SelectPill>(koySatiri_))
        s.append(h->text() + (h->secili() ? QStringLiteral("*") : QString()));
    return s;
}

QStringList ServisEkrani::gorunenler() const
{
    QStringList s;
    // Goes through the layout because the order matters; satirlar_ is a hash and has none.
    for (ServisSatiri *r : ortak::duzendekiler<ServisSatiri>(satirDuzeni_)) {
        if (!r->isHidden())
            s.append(r->ogrenciId());
    }
    return s;
}

QString ServisEkrani::bosMetni() const
{
    // suz never shows both boxes: one needs students in the day's list, the other needs the list
    // to be empty.
    if (!aramaBos_->isHidden())
        return QStringLiteral("Aramaya uyan öğrenci yok.");
    return listeBos_->isHidden() ? QString() : listeBos_->metin();
}

// --- Building

void ServisEkrani::satirGuncelle(const QString &id)
{
    // A student may have left the list while a write was under way; there is then no row to
    // change, and the mark is only kept in isaretler_.
    if (ServisSatiri *r = satirlar_.value(id))
        r->setIsaret(isaretler_.value(id));
    // A changed mark changes the counts too, and suz is where the summary is worked out again.
    suz();
}

void ServisEkrani::satirlariKur()
{
    // A load refreshes the rows in place: a student shown as before keeps
    // the row the pointer may be on, with the new marks; the village filter
    // and the search only hide rows.
    QHash<QString, ServisSatiri *> onceki = std::exchange(satirlar_, {});
    QList<ServisSatiri *> sira;
    // The toggles' handlers hold this guarded pointer and do nothing once the screen is gone.
    QPointer<ServisEkrani> ben(this);
    for (const Ogrenci &o : ogrenciler_.ogrenciler()) {
        ServisSatiri *r = onceki.value(o.id);
        if (r && r->anahtar() == ServisSatiri::anahtari(o)) {
            // Taken out of the old rows because it is used again: whatever remains there at the
            // end is removed from the page. A student whose key changed gets a new row, and the
            // old one stays among those to be removed.
            onceki.remove(o.id);
            r->setIsaret(isaretler_.value(o.id));
        } else {
            r = new ServisSatiri(
                o, isaretler_.value(o.id), duzenlenebilir_,
                [ben, o](bool deger) {
                    if (ben)
                        ben->isaretle(o, true, deger);
                },
                [ben, o](bool deger) {
                    if (ben)
                        ben->isaretle(o, false, deger);
                },
                satirKutusu_);
        }
        sira.append(r);
        satirlar_.insert(o.id, r);
    }
    // The same rows in the same order mean that every old row was used again, so none is left to
    // remove and the layout need not be touched.
    if (ortak::duzendekiler<ServisSatiri>(satirDuzeni_) == sira)
        return;
    // This deletes the layout's items, not the rows in them, which keep their parent and are added
    // again below in the new order.
    while (QLayoutItem *oge = satirDuzeni_->takeAt(0))
        delete oge;
    for (ServisSatiri *r : std::as_const(onceki)) {
        // Hidden at once because the deletion waits for the event loop; until then the old row,
        // now outside the layout, would still be drawn over the others.
        r->hide();
        r->deleteLater();
    }
    for (ServisSatiri *r : std::as_const(sira))
        satirDuzeni_->addWidget(r);
}

void ServisEkrani::suz()
{
    // Last in every redraw and on each search or village: the page takes
    // the list's and the summary's height at once.
    const auto yerlesir = qScopeGuard([this] { sayfayiYerlestir(sayfa()); });
    const QList<qsizetype> gosterilen = servis_yoklamasi::suzulmus(ogrenciler_, koy_, aramaAlani()->text());
    QSet<QString> idler;
    QList<Ogrenci> liste;
    for (qsizetype i : gosterilen) {
        idler.insert(ogrenciler_.ogrenciler()[i].id);
        liste.append(ogrenciler_.ogrenciler()[i]);
    }
    // Rows are hidden and not removed, so a wider search brings back the same widgets with their
    // marks.
    for (auto it = satirlar_.cbegin(); it != satirlar_.cend(); ++it)
        it.value()->setVisible(idler.contains(it.key()));
    // The counts are of the students shown, not of the whole day: with a village chosen, "15 / 20"
    // speaks of that village alone.
    ozet_->guncelle(servis_yoklamasi::suzgecEtiketi(koy_), servis_yoklamasi::say(liste, isaretler_));
    kayitCipi_->setText(QString::number(liste.size()) + QStringLiteral(" kayıt"));
    satirKutusu_->setVisible(!liste.isEmpty());
    // With 30 students and a search that matches none, this box appears; with no students at all
    // it stays hidden and the one below explains the empty list instead.
    aramaBos_->setVisible(liste.isEmpty() && ogrenciler_.size() > 0);
    listeBos_->setVisible(ogrenciler_.size() == 0);
}

void ServisEkrani::insa()
{
    if (!sayfaHazir(duzenlenebilir_))
        return;
    // The number panel can only find students on the bus list, so its button needs at least one of
    // them and a day that may be edited.
    numaraDugmesi()->setVisible(duzenlenebilir_ && !listedekiler().isEmpty());
    sabahKarti_->setVisible(duzenlenebilir_);
    aksamKarti_->setVisible(duzenlenebilir_);
    // Rows kept by satirlariKur are not told there whether the day may be edited, so a change from
    // today to a past day reaches them here.
    for (ServisSatiri *r : std::as_const(satirlar_))
        r->setDuzenlenebilir(duzenlenebilir_);

    const QList<servis_yoklamasi::KoyGrubu> gruplar = servis_yoklamasi::koyGruplari(ogrenciler_.ogrenciler());
    koyKutusu_->setVisible(servis_yoklamasi::koySecimiGorunur(gruplar));
    // The pills are made again only when what they say changed: a quiet
    // refresh leaves the one under the pointer as it was.
    QStringList etiketler{QStringLiteral("Tüm köyler  ") + QString::number(ogrenciler_.size())};
    for (const servis_yoklamasi::KoyGrubu &g : gruplar)
        etiketler.append((g.koy.isEmpty() ? QStringLiteral("Köyü girilmemiş") : g.koy) + QStringLiteral("  ")
                         + QString::number(g.sayi));
    const QList<SelectPill *> haplar = ortak::duzendekiler<SelectPill>(koySatiri_);
    // The sizes are compared first, which keeps the loop below from reading past the end of the
    // labels.
    bool ayni = haplar.size() == etiketler.size();
    for (qsizetype i = 0; ayni && i < haplar.size(); ++i)
        ayni = haplar[i]->text() == etiketler[i];
    if (ayni) {
        // Pill 0 stands for all villages and pill i for group i - 1. The labels do not depend on
        // the choice, so a press that comes here through koySec finds them unchanged and the pill
        // being clicked is not destroyed during its own click.
        for (qsizetype i = 0; i < haplar.size(); ++i)
            haplar[i]->setSecili(i == 0 ? !koy_ : koy_ == gruplar[i - 1].koy);
    } else {
        ortak::duzeniBosalt(koySatiri_);
        auto *hepsi = new SelectPill(etiketler.front(), kiremit, !koy_, yoklama_ikonlari::cizici(YoklamaIkonu::uygulamalar),
                                     koySatiri_->parentWidget());
        connect(hepsi, &QAbstractButton::clicked, this, [this] { koySec(std::nullopt); });
        koySatiri_->addWidget(hepsi);
        for (qsizetype i = 0; i < gruplar.size(); ++i) {
            // Each handler keeps its own copy of the village name, as the groups are gone when
            // this method returns.
            const QString koy = gruplar[i].koy;
            auto *hap = new SelectPill(etiketler[i + 1], kiremit, koy_ == koy, yoklama_ikonlari::cizici(YoklamaIkonu::konum),
                                       koySatiri_->parentWidget());
            connect(hap, &QAbstractButton::clicked, this, [this, koy] { koySec(koy); });
            koySatiri_->addWidget(hap);
        }
        // Emptying the layout took the stretch with it, so it is put back to keep the new pills
        // together at the left.
        koySatiri_->addStretch();
    }
    // Comes last, as the page is laid out at the end of suz and has to see the pills and cards in
    // their final state.
    suz();
}
