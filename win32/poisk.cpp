/*
 * Creates the main window and pumps its messages until WM_QUIT, offering each to PreTranslate
 * before the usual dispatch.
 */
#include "main.h"

#include <objbase.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // COM, for the screen readers' name of the result box.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    TForm1* Form1 = TForm1::Create(instance);
    if (!Form1)
        return 1;
    Form1->Show(showCommand);

    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!TForm1::PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return static_cast<int>(message.wParam);
}
