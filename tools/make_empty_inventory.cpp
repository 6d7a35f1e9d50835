// Makes resources/EmptyStowbook.json, the data file a new inventory starts with: a root record
// with every record list present and empty, written by the store's own writer.
//
//   build/tools/make_empty_inventory resources/EmptyStowbook.json

#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_empty_inventory <output.json>\n");
        return 2;
    }
    QNP_Model model;
    model.allocateEmptyArrays();
    QString error;
    const QByteArray data = model.toData(&error);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (data.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "could not write %s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    return 0;
}
