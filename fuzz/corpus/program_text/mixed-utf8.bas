rem price: € 5
rem café at 20�C
end