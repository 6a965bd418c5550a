#pragma once
// The settings row's service account, handed to the service operations.

class DataQuery;

// Copies the service account of the settings row into the service operations' module state:
// user name, password, address; exchange log on in the folder "XMLLog" beside the program
// (created when missing), no proxy. Opens the query first when it is closed.
void LoadServiceSettings(DataQuery &ayarlar);
