// Start-up: the game's state first, then the three windows in order; only the main
// window is shown.
#include <QApplication>

#include "ui/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    InitializeUnit1();

    TForm1 form1;
    Form1 = &form1;
    TForm2 form2;
    Form2 = &form2;
    TForm3 form3;
    Form3 = &form3;

    form1.show();
    return app.exec();
}
