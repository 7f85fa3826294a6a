/*
 * Shows MESEM absence for students as a general, monthly or daily report and exports it as PDF or
 * Excel. The kind in tur_ picks the date range, the texts, the row contents and the export
 * builder. Changing the kind or the dates calls yukle, which fetches the report for aralik() into
 * rapor_ or sets hata_, then has ciz redraw from that state. The class filter and the absentees
 * switch redraw from the report already held, without a request. Code that looks up a student
 * needs rapor_ to be set, so callers reach it through a non-empty student list or after checking
 * rapor_.
 */
#include "ekranlar/raporlar/mesem_raporlari.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/excel_indirme.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tarih_secici.h"
#include "bilesenler/tatiller_duzenleyici.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "bilesenler/yonetim_parcalari.h"
#include "cekirdek/mesem/mesem_modeli.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/mesem/mesem_ekrani.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/mesem_excel.h"
#include "raporlar/mesem_pdf.h"
#include "theme/app_theme.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One colour per meaning, shared by the summary chips, the row badges and the row chips, so a
// morning absence looks the same wherever it is shown.
const QColor geldiRengi = QColor::fromRgba(0xFF2F8F5B);
const QColor sabahRengi = QColor::fromRgba(0xFFC9851A);
const QColor ogledenRengi = QColor::fromRgba(0xFF8A4F9C);
const QColor tamRengi = QColor::fromRgba(0xFFD2453B);
const QColor mesemMavisi = QColor::fromRgba(0xFF3D7A9E);
const QColor ozurluRengi = QColor::fromRgba(0xFF1F7A7A);

// The two half-day decisions are matched by name; whatever else comes in, "tam" included, gets the
// full-day colour.
QColor kararRengi(const QString &karar)
{
    if (karar == QLatin1String("sabah"))
        return sabahRengi;
    if (karar == QLatin1String("ogleden_sonra"))
        return ogledenRengi;
    return tamRengi;
}

// The school year is taken to start on 1 September: 10 March 2025 gives 1 September 2024, while 1
// September 2025 gives itself.
QDate egitimYiliBasi(const QDate &gun)
{
    return QDate(gun.month() >= 9 ? gun.year() : gun.year() - 1, 9, 1);
}

// Comparing a double with 0 is exact enough here, because half days count 0.5 and sums of halves
// carry no rounding error.
QString gunRozeti(double gun)
{
    return gun == 0 ? QStringLiteral("Devamsızlık yok") : mesem_modeli::mesemGunMetni(gun) + QStringLiteral(" gün");
}

} // namespace

// The range starts as the school year so far, the month as the current one and the day as today.
// The kind selector goes into the layout before the first ciz, which puts the view below it and
// marks the pills turSecici has stored.
MesemRaporlari::MesemRaporlari(QDate bugun, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , bugun_(bugun)
    , bas_(egitimYiliBasi(bugun))
    , bit_(bugun)
    , ay_(bugun.year(), bugun.month(), 1)
    , gun_(bugun)
    , duzen_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("mesem_raporlari"));
    duzen_->setContentsMargins(0, 16, 0, 0);
    duzen_->addWidget(turSecici(), 0, Qt::AlignHCenter);
    // F5, the return to the section and the 30-second clock reload the shown
    // report quietly, over its kind, dates and filter.
    Tazelenir::ekranIcin(this, [this]() -> QCoro::Task<> { return yukle(true); });
    ciz();
    yukle();
}

// The monthly end is one month on and one day back, which gets month lengths right: 1 February
// 2024 becomes 1 March, then 29 February. This relies on ay_ being the first of its month, which
// the constructor and aySec see to.
std::pair<QDate, QDate> MesemRaporlari::aralik() const
{
    switch (tur_) {
    case Tur::aylik:
        return {ay_, ay_.addMonths(1).addDays(-1)};
    case Tur::gunluk:
        return {gun_, gun_};
    case Tur::genel:
        break;
    }
    return {bas_, bit_};
}

// A loud load clears the view and raises sayac_, so answers to earlier loads no longer match and
// are dropped. A quiet load leaves the old report on screen and borrows the current number: it
// cannot cancel a loud load, but a loud one started after it does cancel it.
QCoro::Task<> MesemRaporlari::yukle(bool sessiz)
{
    const auto [bas, bit] = aralik();
    if (!sessiz) {
        ++sayac_;
        // The row callbacks handed over by ciz read rapor_ when they are called, so clearing it
        // has to be followed by ciz in the same step, before control returns to the event loop.
        rapor_.reset();
        hata_.reset();
        ciz();
    }
    const int numara = sayac_;
    const QString yol = QStringLiteral("/v1/raporlar/mesem?baslangic=") + raporlar_ekrani::iso(bas) +
                        QStringLiteral("&bitis=") + raporlar_ekrani::iso(bit);
    // The lambda captures nothing and takes the path by value. Its coroutine therefore keeps the
    // path in its own frame and does not depend on the lambda object or on this function's locals.
    auto oku = [](QString yol) -> QCoro::Task<MesemRaporu> {
        co_return MesemRaporu::json(co_await raporlar_ekrani::getir(yol));
    };
    // Unless a later load overtook it.
    co_await raporlar_ekrani::sonucuGoster<MesemRaporu>(
        this, oku(yol), sessiz, [this, numara] { return sayac_ == numara; },
        [this](const std::optional<MesemRaporu> &rapor, const QString &hata) {
            if (rapor) {
                // A class or level the new report lacks falls back to all
                // classes.
                if (suzgec_.sinif && !rapor->siniflar.contains(*suzgec_.sinif))
                    suzgec_ = MesemSuzgec::hepsi();
                if (suzgec_.seviye && !rapor->seviyeler().contains(*suzgec_.seviye))
                    suzgec_ = MesemSuzgec::hepsi();
                // The filter has been settled by now, because the redraw looks it up among the
                // choices of the new report.
                rapor_ = rapor;
                hata_.reset();
            } else {
                // A report still held stays in rapor_, but ciz looks at hata_ first, so the error
                // is what appears.
                hata_ = hata;
            }
            ciz();
        });
}

void MesemRaporlari::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    // Not while a load of its own runs (nothing shown yet), nor when the
    // window comes back (the refresh driver sees to that).
    if (!olay->spontaneous() && (rapor_ || hata_))
        yukle(true);
}

// The kinds cover different date ranges, so the held report cannot be reused and a loud load
// replaces it.
void MesemRaporlari::turSec(Tur tur)
{
    tur_ = tur;
    yukle();
}

// Days after today are pulled back to today: with today at 10 March, 12 March becomes 10 March.
void MesemRaporlari::gunSec(QDate gun)
{
    gun_ = std::min(gun, bugun_);
    yukle();
}

// Any day of the month may come in; 17 March is stored as 1 March. The range in aralik and the
// arrow limits in tarihSecici compare and count from that first day.
void MesemRaporlari::aySec(QDate ay)
{
    ay_ = QDate(ay.year(), ay.month(), 1);
    yukle();
}

// Returns false and leaves the old range and report untouched when the ends lie too far apart. The
// test is on the distance between the ends, so 400 passes and 401 is refused.
bool MesemRaporlari::aralikKoy(QDate bas, QDate bit)
{
    if (bas.daysTo(bit) > 400) {
        ortak::bildir(this, QStringLiteral("Rapor aralığı en çok 400 gün olabilir."), true);
        return false;
    }
    bas_ = bas;
    bit_ = bit;
    yukle();
    return true;
}

// The report holds the students of all its classes and the filter is applied while reading it, so
// a redraw is enough.
void MesemRaporlari::suzgecSec(const MesemSuzgec &suzgec)
{
    suzgec_ = suzgec;
    ciz();
}

void MesemRaporlari::yalnizDevamsizlar(bool acik)
{
    yalnizDevamsiz_ = acik;
    ciz();
}

// Gives an empty list while there is no report. satirlar and toplamlar depend on this: they touch
// rapor_ just for the students in this list.
QList<Ogrenci> MesemRaporlari::ogrenciler() const
{
    return rapor_ ? rapor_->ogrencileri(suzgec_) : QList<Ogrenci>();
}

// Needs rapor_ to be set. On the daily report a missed lesson is enough even without a decision,
// so a student absent from lesson 3 alone passes the absentees switch although the badge says they
// came to school.
bool MesemRaporlari::devamsiz(const Ogrenci &o) const
{
    if (tur_ == Tur::gunluk) {
        const QString g = raporlar_ekrani::iso(gun_);
        return rapor_->karar(o.id, g).has_value() || !rapor_->yokDersleri(o.id, g).isEmpty();
    }
    return rapor_->ozet(o.id).gun > 0;
}

// The switch narrows the visible rows and nothing else; the totals, the student count and the
// exports go by ogrenciler.
QList<Ogrenci> MesemRaporlari::satirlar() const
{
    QList<Ogrenci> l = ogrenciler();
    if (yalnizDevamsiz_)
        l.removeIf([this](const Ogrenci &o) { return !devamsiz(o); });
    return l;
}

// ozetKarti colours these texts by their position, so adding or reordering an entry means changing
// the colour choice there as well.
QStringList MesemRaporlari::toplamlar() const
{
    const QList<Ogrenci> l = ogrenciler();
    if (tur_ == Tur::gunluk) {
        const QString g = raporlar_ekrani::iso(gun_);
        int geldi = 0;
        QMap<QString, int> sayi;
        for (const Ogrenci &o : l) {
            // A student without a decision counts as present, even with missed lessons. With 20
            // students, two "sabah" and one "tam", the chips read 17, 2, 0 and 1.
            if (const auto k = rapor_->karar(o.id, g))
                ++sayi[*k];
            else
                ++geldi;
        }
        return {QStringLiteral("Okula geldi: ") + QString::number(geldi),
                QStringLiteral("Sabah yarım gün yok: ") + QString::number(sayi.value(QStringLiteral("sabah"))),
                QStringLiteral("Öğleden sonra yarım gün yok: ") + QString::number(sayi.value(QStringLiteral("ogleden_sonra"))),
                QStringLiteral("Tam gün yok: ") + QString::number(sayi.value(QStringLiteral("tam")))};
    }
    MesemOzeti t;
    for (const Ogrenci &o : l) {
        const MesemOzeti z = rapor_->ozet(o.id);
        t.sabah += z.sabah;
        t.ogledenSonra += z.ogledenSonra;
        t.tam += z.tam;
        t.gun += z.gun;
        t.ozurlu += z.ozurlu;
    }
    QStringList s{QStringLiteral("SY: ") + QString::number(t.sabah), QStringLiteral("ÖY: ") + QString::number(t.ogledenSonra),
                  QStringLiteral("T: ") + QString::number(t.tam),
                  QStringLiteral("Toplam ") + mesem_modeli::mesemGunMetni(t.gun) + QStringLiteral(" gün devamsızlık")};
    // According to the card's own text the excused days are already part of the total, so this
    // chip shows a share of it and not an addition. It stays last because its colour hangs on
    // index 4.
    if (t.ozurlu > 0)
        s.append(QStringLiteral("Özürlü ") + mesem_modeli::mesemGunMetni(t.ozurlu) + QStringLiteral(" gün"));
    return s;
}

void MesemRaporlari::pdfAl()
{
    if (!rapor_)
        return;
    // Copies, so that the builder lambdas own their data and a reload that clears rapor_ cannot
    // pull it away from them.
    const MesemRaporu r = *rapor_;
    const MesemSuzgec s = suzgec_;
    const QString eki = s.dosyaEki();
    switch (tur_) {
    case Tur::gunluk: {
        // The day comes from the report rather than from gun_, so the file name and the contents
        // both follow the data held.
        const QString g = r.baslangic;
        raporlar_ekrani::pdfAc(this,
                               QStringLiteral("MESEM_Gunluk_Devamsizlik") + eki + QLatin1Char('_') +
                                   pdf_raporlari::tarih(g) + QStringLiteral(".pdf"),
                               [r, s, g](const RaporBasligi &c) { return mesem_pdf::mesemGunlukPdf(c, r, s, g); });
        return;
    }
    case Tur::aylik: {
        // Taken out as plain numbers so the builder keeps this month even if ay_ moves on.
        const int yil = ay_.year();
        const int ay = ay_.month();
        raporlar_ekrani::pdfAc(this, pdf_raporlari::pdfAdi(QStringLiteral("MESEM_Aylik_Devamsizlik") + eki, r.baslangic, r.bitis),
                               [r, s, yil, ay](const RaporBasligi &c) { return mesem_pdf::mesemAylikPdf(c, r, s, yil, ay); });
        return;
    }
    case Tur::genel:
        raporlar_ekrani::pdfAc(this, pdf_raporlari::pdfAdi(QStringLiteral("MESEM_Devamsizlik_Raporu") + eki, r.baslangic, r.bitis),
                               [r, s](const RaporBasligi &c) { return mesem_pdf::mesemGenelPdf(c, r, s); });
        return;
    }
}

// Does nothing without a report. The file name and the builder are chosen together by kind, then
// handed to excelVer along with a record of what was exported.
void MesemRaporlari::excelAl()
{
    if (!rapor_)
        return;
    const MesemRaporu r = *rapor_;
    const MesemSuzgec s = suzgec_;
    const QString eki = s.dosyaEki();
    const QString okul = raporlar_ekrani::okulAdi();
    const Tablo::Imza imza = raporlar_ekrani::imza(QStringLiteral("mesem_yoklama"));
    const char *anahtar = tur_ == Tur::gunluk ? "mesem_gunluk" : tur_ == Tur::aylik ? "mesem_aylik" : "mesem_genel";
    // The count covers the students under the class filter, as the workbook is given that filter
    // and not the absentees switch.
    Json kayit{{"rapor", anahtar}, {"adet", ogrenciler().size()}, {"baslangic", r.baslangic.toStdString()},
               {"bitis", r.bitis.toStdString()}};
    // The filter name goes into the record just when a class or a level is chosen; with all
    // classes the key is absent.
    if (s.sinif || s.seviye)
        kayit["suzgec"] = s.ad().toStdString();
    QString ad;
    std::function<QByteArray()> kurucu;
    if (tur_ == Tur::gunluk) {
        ad = excel_raporlari::excelAdi(QStringLiteral("MESEM_Gunluk_Devamsizlik") + eki, r.baslangic);
        // The default copy capture takes the locals named in the body. No member is used, so the
        // builder holds no pointer to this widget; reading a member here would add one.
        kurucu = [=] { return excel_raporlari::mesemGunlukExcel(okul, r, s, r.baslangic, imza); };
    } else if (tur_ == Tur::aylik) {
        const int yil = ay_.year();
        const int ay = ay_.month();
        ad = excel_raporlari::excelAdi(QStringLiteral("MESEM_Aylik_Devamsizlik") + eki, r.baslangic, r.bitis);
        kurucu = [=] { return excel_raporlari::mesemAylikExcel(okul, r, s, yil, ay, imza); };
    } else {
        ad = excel_raporlari::excelAdi(QStringLiteral("MESEM_Devamsizlik_Raporu") + eki, r.baslangic, r.bitis);
        kurucu = [=] { return excel_raporlari::mesemGenelExcel(okul, r, s, imza); };
    }
    excel_indirme::excelVer(this, ad, std::move(kayit), std::move(kurucu));
}

QWidget *MesemRaporlari::turSecici()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("tur_secici"));
    w->setMaximumWidth(760);
    auto *d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    const std::pair<Tur, const char *> turler[] = {{Tur::genel, "Genel"}, {Tur::aylik, "Aylık"}, {Tur::gunluk, "Günlük"}};
    for (const auto &[tur, ad] : turler) {
        auto *p = new SelectPill(QString::fromUtf8(ad), mesemMavisi, tur_ == tur, std::nullopt, w);
        // A plain copy for the lambda, since structured bindings cannot be captured before C++20.
        const Tur t = tur;
        connect(p, &QAbstractButton::clicked, this, [this, t] { turSec(t); });
        d->addWidget(p, 1);
        // The selector is built once and outlives the redraws, so ciz needs these pointers to mark
        // the current pill.
        turler_.append({t, p});
    }
    return w;
}

// Builds the date bar for the monthly and general kinds. If either arrow has an action both are
// drawn, and the one without is disabled, so the bar keeps its shape at the first and last month.
// With both empty, as for the free range, no arrows appear.
QWidget *MesemRaporlari::cubuk(const QString &metin, std::function<void()> onceki, std::function<void()> sonraki,
                               std::function<void()> orta, QWidget *son)
{
    auto *k = new Kart(nullptr, 16, 8);
    k->setObjectName(QStringLiteral("tarih_cubugu"));
    auto *d = new QHBoxLayout;
    k->duzen()->addLayout(d);
    const bool oklu = onceki || sonraki;
    // The reference capture is fine because this helper is used just within the function; the
    // click handler below copies the action, which has to outlive it.
    const auto ok = [&](Ikon ikon, const QString &ipucu, const char *ad, std::function<void()> eylem) {
        auto *b = new QToolButton(k);
        b->setObjectName(QString::fromLatin1(ad));
        ortak::rolVer(b, DugmeRolu::ikon, ortak::TemaRengi::vurguYazi);
        ortak::ikonVer(b, ikon, 20);
        b->setToolTip(ipucu);
        b->setAutoRaise(true);
        b->setEnabled(bool(eylem));
        if (eylem)
            connect(b, &QToolButton::clicked, this, [eylem] { eylem(); });
        ortak::tekrarBasilir(b);
        return b;
    };
    if (oklu)
        d->addWidget(ok(Ikon::solOk, QStringLiteral("Önceki"), "onceki", onceki));
    QPushButton *merkez = ortak::dugme(metin, DugmeRolu::metin, Ikon::takvim, std::nullopt, k);
    merkez->setObjectName(QStringLiteral("tarih_metni"));
    merkez->setFont(AppTheme::yazi(14, 700));
    // The action is called without a check, and an empty std::function throws, so callers must
    // pass a real one.
    connect(merkez, &QPushButton::clicked, this, [orta] { orta(); });
    d->addWidget(merkez, 1);
    if (oklu)
        d->addWidget(ok(Ikon::sagOk, QStringLiteral("Sonraki"), "sonraki", sonraki));
    if (son)
        d->addWidget(son);
    return k;
}

// Built anew by each ciz, so the texts and arrow limits follow the current dates.
QWidget *MesemRaporlari::tarihSecici()
{
    if (tur_ == Tur::gunluk) {
        auto *c = new MesemTarihCubugu([this](QDateTime g) { gunSec(g.date()); });
        c->ayarla(mesem_modeli::gunDegeri(gun_), mesem_modeli::gunDegeri(bugun_));
        return c;
    }
    if (tur_ == Tur::aylik) {
        const QDate buAy(bugun_.year(), bugun_.month(), 1);
        std::function<void()> onceki;
        std::function<void()> sonraki;
        // aySec does not limit the month itself; the bounds are kept by leaving an action empty
        // here. In the current month sonraki stays empty, so the next arrow is disabled.
        if (ay_ > raporlar_ekrani::ilkGun)
            onceki = [this] { aySec(ay_.addMonths(-1)); };
        if (ay_ < buAy)
            sonraki = [this] { aySec(ay_.addMonths(1)); };
        return cubuk(QLocale(QLocale::Turkish, QLocale::Turkey).toString(ay_, QStringLiteral("MMMM yyyy")), onceki, sonraki,
                     [this] { ayiSec(); }, nullptr);
    }
    QPushButton *egitimYili = nullptr;
    // The way back to the school year is offered just when the range differs from it. That range
    // spans at most a year, so aralikKoy's length limit cannot refuse it.
    if (bas_ != egitimYiliBasi(bugun_) || bit_ != bugun_) {
        egitimYili = ortak::dugme(QStringLiteral("Eğitim yılı"), DugmeRolu::metin);
        egitimYili->setObjectName(QStringLiteral("egitim_yili"));
        connect(egitimYili, &QPushButton::clicked, this, [this] { aralikKoy(egitimYiliBasi(bugun_), bugun_); });
    }
    return cubuk(raporlar_ekrani::tamTarih(bas_) + QStringLiteral(" - ") + raporlar_ekrani::tamTarih(bit_), {}, {},
                 [this] { aralikSec(); }, egitimYili);
}

void MesemRaporlari::ayiSec()
{
    // The widget is passed as a QPointer parameter, which lives in the coroutine's frame. A
    // captured this could dangle if the screen closes while the picker is open.
    [](QPointer<MesemRaporlari> ben) -> QCoro::Task<> {
        const QDate bugun = ben->bugun_;
        // std::clamp needs its lower bound not above the upper one; taking the minimum with today
        // guarantees that even if today comes before ilkGun.
        const QDate secili = std::clamp(ben->ay_, std::min(raporlar_ekrani::ilkGun, bugun), bugun);
        const std::optional<QDate> g = co_await tarih_secici::sec(ben, std::min(raporlar_ekrani::ilkGun, bugun), bugun, secili,
                                                                 QStringLiteral("AYIN BİR GÜNÜNÜ SEÇİN"));
        // The screen may be gone after the wait, and a cancelled picker gives no date. aySec turns
        // the chosen day into its month.
        if (ben && g)
            ben->aySec(*g);
    }(this);
}

void MesemRaporlari::aralikSec()
{
    [](QPointer<MesemRaporlari> ben) -> QCoro::Task<> {
        // The program's own range picker: days outside 2024..today greyed,
        // the range shaded between its ends.
        const QDate son = std::max(ben->bugun_, raporlar_ekrani::ilkGun);
        SahipliPencere<TarihAraligiSecici> secici(
            new TarihAraligiSecici(ben, raporlar_ekrani::ilkGun, son, QStringLiteral("RAPOR ARALIĞI")));
        secici->setObjectName(QStringLiteral("rapor_araligi"));
        secici->araligiKoy(ben->bas_, ben->bit_);
        const int sonuc = co_await ortak::pencereSonucu(secici.get());
        // Both the dialog and the screen may have been destroyed during the wait, so they are
        // checked before either is used.
        if (!secici || !ben || sonuc != QDialog::Accepted)
            co_return;
        // aralikKoy may still refuse a range that is too long; the old one then stays.
        if (const auto a = secici->aralik())
            ben->aralikKoy(a->first, a->second);
    }(this);
}

// Needs rapor_ to be set; ciz calls it after ruling out the error and loading states. The totals
// and the count cover the filtered students, whatever the absentees switch says.
QWidget *MesemRaporlari::ozetKarti()
{
    QVBoxLayout *kd = nullptr;
    QWidget *kart = raporlar_ekrani::kart(&kd);
    kart->setObjectName(QStringLiteral("ozet_karti"));
    const QList<Ogrenci> liste = ogrenciler();
    static const std::pair<const char *, const char *> metinler[] = {
        {"Genel devamsızlık raporu",
         "Seçilen aralıkta öğrencinin sabah (SY), öğleden sonra (ÖY) ve tam gün (T) yok kararları. Yarım gün 0,5 gün "
         "sayılır; raporlu ve izinli (özürlü) günler toplama dahildir."},
        {"Aylık devamsızlık çizelgesi", "Ayın takvim haftaları sütun; hücrede öğrencinin o haftaki devamsızlık günü."},
        {"Günlük devamsızlık raporu",
         "Öğrencinin o günkü durumu ve yok yazıldığı ders saatleri. Kararı olmayan öğrenci okula gelmiş sayılır."}};
    // Indexed by the value of tur_, as are the PDF button labels below, so both arrays must keep
    // the order of the Tur values: general, monthly, daily.
    const auto &[baslik, aciklama] = metinler[int(tur_)];
    auto *ust = new QHBoxLayout;
    ust->addWidget(ortak::etiket(QString::fromUtf8(baslik), AppTheme::yazi(16, 700), ortak::TemaRengi::yazi, kart), 1);
    auto *sayi = new SoftChip(QString::number(liste.size()) + QStringLiteral(" öğrenci"), mesemMavisi, std::nullopt, 11, kart);
    sayi->setObjectName(QStringLiteral("sayac"));
    ust->addWidget(sayi);
    kd->addLayout(ust);
    kd->addWidget(raporlar_ekrani::satirMetni(QString::fromUtf8(aciklama), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, kart, "aciklama"));
    kd->addWidget(ortak::etiket(QStringLiteral("Sınıflar"), AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, kart));
    auto *secim = new QComboBox(kart);
    secim->setObjectName(QStringLiteral("sinif_secimi"));
    // All classes first, then the levels, then the single classes. The combo box gets its items in
    // the same order, so its index is also the index into this list.
    QList<MesemSuzgec> secenekler{MesemSuzgec::hepsi()};
    for (int s : rapor_->seviyeler())
        secenekler.append(MesemSuzgec::seviyeIcin(s));
    for (const MesemSinif &s : rapor_->siniflar)
        secenekler.append(MesemSuzgec::sinifIcin(s));
    for (int i = 0; i < secenekler.size(); ++i)
        secim->addItem(secenekler[i].ad());
    QFont kalin = secim->font();
    kalin.setBold(true);
    secim->setItemData(0, kalin, Qt::FontRole);
    // indexOf gives -1 for a filter not in the list, which the maximum turns into 0, all classes.
    secim->setCurrentIndex(std::max<int>(0, int(secenekler.indexOf(suzgec_))));
    // activated fires on a user's choice and not on setCurrentIndex, so filling the box does not
    // set off another redraw. The handler keeps its own copy of the choices.
    connect(secim, &QComboBox::activated, this, [this, secenekler](int i) {
        suzgecSec(i >= 0 && i < secenekler.size() ? secenekler[i] : MesemSuzgec::hepsi());
    });
    kd->addWidget(secim);
    const QString gun = raporlar_ekrani::iso(gun_);
    if (tur_ == Tur::gunluk && !rapor_->mesemGunu(gun)) {
        // The iterator is dereferenced just when the day was found among the holidays; otherwise
        // the general text is used.
        const auto t = rapor_->tatiller.constFind(gun);
        auto *kutu = new BilgiKutusu(t != rapor_->tatiller.cend() ? QStringLiteral("Bu gün tatil: ") + *t + QLatin1Char('.')
                                                                  : QStringLiteral("Bu gün MESEM günü değil."),
                                     sabahRengi, Ikon::bilgi, kart);
        kutu->setObjectName(QStringLiteral("tatil_kutusu"));
        kd->addWidget(kutu);
    }
    auto *cipler = new QHBoxLayout;
    const QStringList toplam = toplamlar();
    // Colours follow the order in toplamlar. Daily has four: present, morning, afternoon, full
    // day. Otherwise 0 to 2 are morning, afternoon and full day, 3 keeps the blue of the total and
    // 4 is the excused share.
    for (int i = 0; i < toplam.size(); ++i) {
        QColor renk = mesemMavisi;
        if (tur_ == Tur::gunluk)
            renk = QList<QColor>{geldiRengi, sabahRengi, ogledenRengi, tamRengi}.value(i);
        else if (i < 3)
            renk = QList<QColor>{sabahRengi, ogledenRengi, tamRengi}.value(i);
        else if (i == 4)
            renk = ozurluRengi;
        auto *c = new SoftChip(toplam[i], renk, std::nullopt, 11, kart);
        c->setObjectName(QStringLiteral("toplam"));
        cipler->addWidget(c);
    }
    cipler->addStretch();
    kd->addLayout(cipler);
    static const char *const pdfEtiketleri[] = {"Devamsızlık raporunu PDF al", "Aylık çizelgeyi PDF al",
                                                "Günlük raporu PDF al"};
    // With no students under the filter both buttons get an empty action instead of an export.
    const bool var = !liste.isEmpty();
    kd->addWidget(raporlar_ekrani::dugmeler(
        raporlar_ekrani::pdfDugmesi(QString::fromUtf8(pdfEtiketleri[int(tur_)]),
                                    var ? std::function<void()>([this] { pdfAl(); }) : nullptr),
        excel_indirme::excelDugmesi(var ? std::function<void()>([this] { excelAl(); }) : nullptr)));
    return kart;
}

// Works out the texts and colours of a row. Both the drawing in ogrenciSatiri and the row key in
// ciz take them from here, so the two cannot drift apart. Needs rapor_ to be set.
MesemRaporlari::SatirBilgisi MesemRaporlari::satirBilgisi(const Ogrenci &o) const
{
    SatirBilgisi b;
    b.ayrinti = QStringLiteral("No ") + o.numara + QStringLiteral("  •  ") + o.sinifGosterim();
    b.rozetRengi = tamRengi;
    if (tur_ == Tur::gunluk) {
        const QString g = raporlar_ekrani::iso(gun_);
        QStringList saatler;
        // Missed lessons are listed whether or not there is a decision: lessons 3 and 4 without
        // one give "Yok: 3, 4. ders" beside the badge "Okula geldi".
        for (int s : rapor_->yokDersleri(o.id, g))
            saatler.append(QString::number(s));
        if (!saatler.isEmpty())
            b.ayrinti += QStringLiteral("  •  Yok: ") + saatler.join(QStringLiteral(", ")) + QStringLiteral(". ders");
        const std::optional<QString> karar = rapor_->karar(o.id, g);
        b.rozet = karar ? mesem_modeli::mesemKararMetni(*karar, rapor_->neden(o.id, g)) : QStringLiteral("Okula geldi");
        b.rozetRengi = karar ? kararRengi(*karar) : geldiRengi;
    } else if (tur_ == Tur::aylik) {
        double toplam = 0;
        // The badge is the sum of the weekly figures, so it agrees with the chips: weeks of 1, 0
        // and 0.5 days give two chips and a total of 1.5. A week without absence gets no chip.
        for (const auto &h : mesem_modeli::mesemAyinHaftalari(ay_.year(), ay_.month())) {
            const double g = rapor_->ozet(o.id, h.first, h.second).gun;
            if (g > 0)
                b.cipler.append({mesem_modeli::mesemHaftaBasligi(h) + QStringLiteral(": ") + mesem_modeli::mesemGunMetni(g), mesemMavisi});
            toplam += g;
        }
        b.rozet = gunRozeti(toplam);
        b.rozetRengi = toplam == 0 ? geldiRengi : tamRengi;
    } else {
        const MesemOzeti z = rapor_->ozet(o.id);
        if (z.sabah > 0)
            b.cipler.append({QStringLiteral("SY ") + QString::number(z.sabah), sabahRengi});
        if (z.ogledenSonra > 0)
            b.cipler.append({QStringLiteral("ÖY ") + QString::number(z.ogledenSonra), ogledenRengi});
        if (z.tam > 0)
            b.cipler.append({QStringLiteral("T ") + QString::number(z.tam), tamRengi});
        if (z.ozurlu > 0)
            b.cipler.append({QStringLiteral("Özürlü ") + mesem_modeli::mesemGunMetni(z.ozurlu) + QStringLiteral(" gün"), ozurluRengi});
        b.rozet = gunRozeti(z.gun);
        b.rozetRengi = z.gun == 0 ? geldiRengi : tamRengi;
    }
    return b;
}

// Something new drawn from the student directly, and not through satirBilgisi, must also go into
// the key in ciz.
QWidget *MesemRaporlari::ogrenciSatiri(const Ogrenci &o) const
{
    const SatirBilgisi b = satirBilgisi(o);
    auto *k = new Kart(nullptr, 16, 12);
    k->setObjectName(QStringLiteral("ogrenci_satiri"));
    auto *d = new QHBoxLayout;
    auto *sol = new QVBoxLayout;
    sol->addWidget(raporlar_ekrani::satirMetni(o.tamAd(), AppTheme::yazi(14.5, 700), ortak::TemaRengi::yazi, k, "ad"));
    sol->addWidget(raporlar_ekrani::satirMetni(b.ayrinti, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, k, "ayrinti"));
    if (!b.cipler.isEmpty()) {
        auto *cd = new QHBoxLayout;
        for (const auto &[metin, renk] : b.cipler) {
            auto *c = new SoftChip(metin, renk, std::nullopt, 11, k);
            c->setObjectName(QStringLiteral("cip"));
            cd->addWidget(c);
        }
        cd->addStretch();
        sol->addLayout(cd);
    }
    d->addLayout(sol, 1);
    auto *r = new SoftChip(b.rozet, b.rozetRengi, std::nullopt, 11, k);
    r->setObjectName(QStringLiteral("rozet"));
    d->addWidget(r, 0, Qt::AlignTop);
    k->duzen()->addLayout(d);
    return k;
}

// Rebuilds the view from the current state, testing the error first, then loading (neither error
// nor report), then a programme without classes, then the report. The date bar comes first in all
// of them, so another date can be chosen even after a failed load.
void MesemRaporlari::ciz()
{
    std::vector<QWidget *> parcalar{tarihSecici()};
    // Stays 0 unless a report with classes is shown, which leaves the row callbacks no valid index
    // in the other states.
    int adet = 0;
    QList<Ogrenci> satirlar;
    if (hata_) {
        parcalar.push_back(raporlar_ekrani::hata(*hata_, [this] { yukle(); }));
    } else if (!rapor_) {
        parcalar.push_back(raporlar_ekrani::yukleniyor());
    } else if (rapor_->siniflar.isEmpty()) {
        parcalar.push_back(raporlar_ekrani::bos(QStringLiteral(
            "MESEM programında sınıf yok. Programı MESEM Yoklama ekranının Program sekmesinden girin.")));
    } else {
        parcalar.push_back(ozetKarti());
        auto *baslik = new QWidget;
        auto *bd = new QHBoxLayout(baslik);
        bd->setContentsMargins(0, 0, 0, 0);
        bd->addWidget(ortak::etiket(QStringLiteral("Öğrenciler"), AppTheme::yazi(15, 700), ortak::TemaRengi::yazi, baslik), 1);
        auto *anahtar = new SelectPill(QStringLiteral("Yalnız devamsızlığı olanlar"), tamRengi, yalnizDevamsiz_,
                                       std::nullopt, baslik);
        anahtar->setObjectName(QStringLiteral("yalniz_devamsizlar"));
        connect(anahtar, &QAbstractButton::clicked, this, [this] { yalnizDevamsizlar(!yalnizDevamsiz_); });
        bd->addWidget(anahtar);
        parcalar.push_back(baslik);
        // this-> is needed because the local list hides the method of the same name.
        satirlar = this->satirlar();
        // The unswitched list tells the two empty cases apart: no students in the chosen classes,
        // or students but none absent.
        if (satirlar.isEmpty())
            parcalar.push_back(raporlar_ekrani::bos(ogrenciler().isEmpty() ? QStringLiteral("Seçilen sınıflarda öğrenci yok.")
                                                                           : QStringLiteral("Devamsızlığı olan öğrenci yok.")));
        adet = int(satirlar.size());
    }
    // The kind may have changed since the pills were built, so their marks are set again on each
    // redraw.
    for (const auto &[tur, secici] : std::as_const(turler_))
        secici->setSecili(tur == tur_);
    // The key joins what the row shows, colours and report kind included, so rows with equal keys
    // look the same. If a badge goes from "sabah" to "tam", its text and colour change the key.
    const auto anahtar = [this, satirlar](int i) {
        const Ogrenci &o = satirlar[i];
        const SatirBilgisi b = satirBilgisi(o);
        QStringList metinler{QString::number(int(tur_)), o.id, o.tamAd(), b.ayrinti, b.rozet, b.rozetRengi.name()};
        for (const auto &[metin, renk] : b.cipler)
            metinler << metin << renk.name();
        return raporlar_ekrani::anahtar(metinler);
    };
    // The callbacks hold their own copy of the list, so an index keeps meaning the same student
    // after the filter changes. The figures, though, are read from rapor_ at the time of the call.
    raporlar_ekrani::goster(duzen_, govde_,
                            {parcalar, adet, [this, satirlar](int i) { return ogrenciSatiri(satirlar[i]); }, anahtar});
}
