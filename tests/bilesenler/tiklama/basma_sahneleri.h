#pragma once

// Small scenes that the tests of how presses are judged share.

#include "tests/ekranlar/yardimci_ortam.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

// A page of forty buttons in a scroll area, scrolled to its middle.
struct KaydirilanSayfa
{
    QWidget pencere;
    QScrollArea *kaydirma;
    QList<QPushButton *> dugmeler;

    KaydirilanSayfa()
    {
        auto *d = new QVBoxLayout(&pencere);
        kaydirma = new QScrollArea(&pencere);
        kaydirma->setWidgetResizable(true);
        auto *ic = new QWidget;
        auto *s = new QVBoxLayout(ic);
        for (int i = 0; i < 40; ++i) {
            dugmeler << new QPushButton(QString::number(i), ic);
            s->addWidget(dugmeler.last());
        }
        kaydirma->setWidget(ic);
        d->addWidget(kaydirma);
        pencere.resize(400, 300);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        kaydirma->verticalScrollBar()->setValue(kaydirma->verticalScrollBar()->maximum() / 2);
    }

    // The last button wholly in view: the next one is out of it.
    QPushButton *sonGorunen() const
    {
        const QRect alan(QPoint(0, 0), kaydirma->viewport()->size());
        QPushButton *son = nullptr;
        for (QPushButton *b : dugmeler) {
            if (alan.contains(QRect(b->mapTo(kaydirma->viewport(), QPoint(0, 0)), b->size())))
                son = b;
        }
        return son;
    }
};


// A list of rows, each with a delete button, rebuilt after every change as
// the screens rebuild theirs; a press on a row (off its button) opens it.
struct SatirListesi : QWidget
{
    QStringList adlar{QStringLiteral("Ara tatil"), QStringLiteral("Yarıyıl tatili")};
    QStringList silinen;
    QStringList acilan;
    QVBoxLayout *satirlar;
    // Deletes answer after this long; meanwhile the buttons are disabled.
    int gecikme = 0;

    SatirListesi()
    {
        satirlar = new QVBoxLayout(this);
        satirlar->setAlignment(Qt::AlignTop);
        resize(400, 300);
        kur();
    }

    void kur()
    {
        while (QLayoutItem *o = satirlar->takeAt(0)) {
            delete o->widget();
            delete o;
        }
        for (const QString &ad : std::as_const(adlar)) {
            auto *satir = new QWidget(this);
            satir->setObjectName(ad);
            satir->setFixedHeight(40);
            auto *d = new QHBoxLayout(satir);
            d->addWidget(new QLabel(ad, satir), 1);
            auto *sil = new QPushButton(QStringLiteral("Sil"), satir);
            sil->setObjectName(QStringLiteral("sil"));
            connect(sil, &QPushButton::clicked, this, [this, ad] {
                silinen << ad;
                const auto bitir = [this, ad] {
                    adlar.removeAll(ad);
                    kur();
                };
                if (gecikme == 0) {
                    bitir();
                    return;
                }
                for (QPushButton *b : findChildren<QPushButton *>())
                    b->setEnabled(false);
                QTimer::singleShot(gecikme, this, bitir);
            });
            d->addWidget(sil);
            satir->installEventFilter(this);
            satirlar->addWidget(satir);
        }
    }

    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        if (olay->type() == QEvent::MouseButtonPress || olay->type() == QEvent::MouseButtonDblClick) {
            acilan << nesne->objectName();
            return true;
        }
        return false;
    }

    QPoint silYeri(int satir) const
    {
        duzenlensin();
        auto *s = findChildren<QPushButton *>(QStringLiteral("sil")).value(satir);
        return s->mapTo(const_cast<SatirListesi *>(this), s->rect().center());
    }
};
