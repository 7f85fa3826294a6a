// A quiet refresh of a list built as it scrolls, with 1,000 rows built (a
// user who scrolled through years of announcements or every signed-in
// device): the list made again from scratch, and the same list updated in
// place when nothing or one entry changed.

#include "bilesenler/uzun_liste.h"
#include "ekran_olcumu.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype satirSayisi = 1000;

// A row as the lists draw one: a name over a line of detail and a button.
QWidget *satirYap(const QStringList &liste, qsizetype i)
{
    auto *satir = new QWidget;
    auto *d = new QHBoxLayout(satir);
    auto *yazilar = new QVBoxLayout;
    yazilar->addWidget(new QLabel(liste[i], satir));
    yazilar->addWidget(new QLabel(QStringLiteral("Son kullanım: 5 Mar 08:00"), satir));
    d->addLayout(yazilar, 1);
    d->addWidget(new QPushButton(QStringLiteral("Kapat"), satir));
    return satir;
}

QStringList girdiler(int degisen = -1)
{
    QStringList liste;
    for (qsizetype i = 0; i < satirSayisi; ++i)
        liste << QStringLiteral("Gülşen Çağlayan Özdemiroğlu %1%2").arg(i).arg(i == degisen ? QStringLiteral(" *") : QString());
    return liste;
}

// A page of 1,000 built rows, shown in a window of the program's size.
struct BuyukListe
{
    QScrollArea kaydirma;
    QVBoxLayout *duzen;
    TembelListe *liste;

    BuyukListe()
    {
        auto *sayfa = new QWidget;
        duzen = new QVBoxLayout(sayfa);
        duzen->addStretch();
        kaydirma.setWidgetResizable(true);
        kaydirma.setWidget(sayfa);
        kaydirma.resize(1360, 860);
        liste = new TembelListe(duzen, 0, &kaydirma);
        kaydirma.show();
        yenile(girdiler());
        while (liste->satirlar().size() < satirSayisi) {
            kaydirma.verticalScrollBar()->setValue(kaydirma.verticalScrollBar()->maximum());
            QApplication::processEvents();
        }
    }

    void yenile(const QStringList &l)
    {
        liste->yenile(
            l.size(), [l](qsizetype i) { return satirYap(l, i); }, [l](qsizetype i) { return l[i].toUtf8(); });
    }

    // What the refresh left for the event loop: the dropped rows' deletion
    // and the layouts.
    static void bitir()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
};

void BM_UzunListe_BastanKurulur(benchmark::State &durum)
{
    BuyukListe b;
    const QStringList l = girdiler();
    for (auto _ : durum) {
        b.liste->kur(l.size(), [l](qsizetype i) { return satirYap(l, i); });
        BuyukListe::bitir();
    }
}
BENCHMARK(BM_UzunListe_BastanKurulur)->Unit(benchmark::kMillisecond);

void BM_UzunListe_YerindeAyni(benchmark::State &durum)
{
    BuyukListe b;
    const QStringList l = girdiler();
    for (auto _ : durum) {
        b.yenile(l);
        BuyukListe::bitir();
    }
}
BENCHMARK(BM_UzunListe_YerindeAyni)->Unit(benchmark::kMillisecond);

void BM_UzunListe_YerindeBirDegisen(benchmark::State &durum)
{
    BuyukListe b;
    const QStringList ilk = girdiler();
    const QStringList degisen = girdiler(500);
    bool sira = false;
    for (auto _ : durum) {
        b.yenile((sira = !sira) ? degisen : ilk);
        BuyukListe::bitir();
    }
}
BENCHMARK(BM_UzunListe_YerindeBirDegisen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return pencereIleOlc(argc, argv);
}
